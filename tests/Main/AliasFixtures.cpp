/*
 * Fixtures for the alias-list tests. They build aliases through CAlias's own setters, write their
 * lines and whole alias files the way CAlias writes them, pump events until a condition holds, and
 * provide a frame that keeps the status texts sent to it. Tests call WaitUntil so that the
 * container's background loading is finished before they check anything.
 */
#include "AliasFixtures.h"

#include "DialogDriver.h"
#include "File.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

CAlias MakeAlias(const char* system, const char* address, const char* listName, const char* comment)
{
    CAlias alias;
    alias.SetSystem(system).SetFidoAddr(address).SetListName(listName).SetComment(comment).SetPktPwd("GEHEIM");
    return alias;
}

std::string AliasLine(const CAlias& alias)
{
    return std::string(alias.AsLine()) + "\r\n";
}

void WriteAliasFile(const std::filesystem::path& path, const std::vector<CAlias>& aliases)
{
    CFile file(32768);
    ASSERT_EQ(file.Open(path.c_str(), CFile::create), 0);
    for (CAlias alias : aliases)
        ASSERT_EQ(alias.WriteToFile(file), 1);
    file.Close();
}

std::vector<CAlias> NumberedAliases(int count)
{
    std::vector<CAlias> aliases;
    for (int i = 1; i <= count; ++i) {
        // Worked example: i = 1 gives 2:1/1, i = 100 gives 2:2/0, and i = 250 gives 2:3/50.
        IString address = IString::format("2:%d/%d", i / 100 + 1, i % 100);
        aliases.push_back(MakeAlias(IString::format("System %05d", i), address, "FILES.LST", "Kommentar"));
    }
    return aliases;
}

bool WaitUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 10000) {
        DialogDriver::processEvents();
        QThread::msleep(1);
    }
    // done is asked once more after the loop, so a condition that turns true right at the 10000 ms
    // limit still counts as met.
    return done();
}

StatusFrame::StatusFrame() : IFrameWindow(1, desktopWindow(), nullptr, IRectangle(0, 0, 500, 300))
{
    IHandler::handleEventsFor(this);
}

bool StatusFrame::dispatchHandlerEvent(IEvent& event)
{
    if (event.eventId() != 0x1004)
        return false;
    // The second parameter is read as a C string and copied into a std::string, so the recorded
    // text outlives the event.
    statusTexts.emplace_back(static_cast<const char*>(event.parameter2().asPointer()));
    return true;
}
