/*
 * Builds the sample lists and header definitions the area-title tests scan, and runs a scan over
 * real files. ScannedList writes the content to a temporary directory, opens it in its CNavigator
 * and waits until the reader has indexed it. scan() then starts a CTitleListThread on that
 * navigator that posts to a ScanMessages window, which collects each title until the end message.
 */
#include "AreaScanFixtures.h"

#include "DialogDriver.h"
#include "TempDir.h"
#include "TitleListThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

const std::string boxTop = "\xC9" + std::string(30, '\xCD') + "\xBB";
const std::string boxBottom = "\xC8" + std::string(30, '\xCD') + "\xBC";

// Gives the 32-byte width of boxTop and boxBottom: two leading bytes, the text, 29 - size blanks
// and one closing byte, so texts stay at most 29 bytes; 'Bereich: Utilities' (18 bytes) gets 11
// blanks.
std::string BoxLine(const std::string& text)
{
    return "\xBA " + text + std::string(29 - text.size(), ' ') + "\xBA";
}

std::string Underline(int length)
{
    return std::string(static_cast<size_t>(length), '\xC4');
}

}  // namespace

std::string StdString(const IString& s)
{
    return std::string(static_cast<const char*>(s), s.length());
}

// Walks the map with a cursor in its own order, writing each entry as its line number, a blank and
// its title.
std::vector<std::string> ListedTitles(const ISortedMap<CAreaTitle, IString>& titles)
{
    std::vector<std::string> lines;
    ISortedMap<CAreaTitle, IString>::Cursor cursor(titles);
    forCursor(cursor) {
        lines.push_back(std::to_string(cursor.element().Line) + " " + StdString(cursor.element().Title));
    }
    return lines;
}

// Every line, the last and the empty one included, ends in CR LF.
std::string BoxedList()
{
    const std::vector<std::string> lines = {
        boxTop,
        BoxLine("Bereich: Utilities"),
        boxBottom,
        "UTIL1.ZIP    12345 01-02-95 Ein Werkzeug",
        "UTIL2.ZIP     2345 01-02-95 Noch ein Werkzeug",
        boxTop,
        BoxLine("Bereich: \x8E" "nderungen"),
        boxBottom,
        "FIX.ZIP       1024 03-04-95 Korrekturen",
        "",
        boxTop,
        BoxLine("Bereich: Grafik & Bilder"),
        boxBottom,
        "PIC.ZIP      99999 05-06-95 Bilder",
        "  Siehe auch Bereich: Grafik",
    };
    std::string content;
    for (const std::string& line : lines)
        content += line + "\r\n";
    return content;
}

CAreaHeader BoxedHeader()
{
    CAreaHeader header;
    // StartCol 2 to EndCol 9 is the 8-byte 'Bereich:' after the box side and a blank; TitleLine 0
    // puts the title on that same line.
    header.SetStartCol(2).SetEndCol(9).SetHeaderText("Bereich:").SetTitleLine(0).SetTitleCol(2).SetStartDelim(":");
    return header;
}

// Each underline is as long as its title line, 26 and 24 bytes; the last line's three underline
// bytes are fewer than the five the header needs.
std::string UnderlinedList()
{
    const std::vector<std::string> lines = {
        "Dateiliste der Mailbox Musterstadt",
        "",
        "Area 1 - Games (2 Dateien)",
        Underline(26),
        "DOOM.ZIP    123456 01-01-95 Doom",
        "QUAKE.ZIP   234567 01-01-96 Quake",
        "",
        "Area 2 - Tools (1 Datei)",
        Underline(24),
        "PKZIP.EXE    45678 02-02-93 Packer",
        "",
        "Area 1 - Games (1 Datei)",
        Underline(24),
        "TETRIS.ZIP   12345 03-03-90 Tetris " + Underline(3),
    };
    std::string content;
    for (const std::string& line : lines)
        content += line + "\r\n";
    return content;
}

CAreaHeader UnderlinedHeader()
{
    CAreaHeader header;
    // An 'anywhere' header five underline bytes long, title on the line before (TitleLine 1) from
    // column 0, with '(' as end delimiter.
    header.SetStartCol(-1).SetEndCol(5).SetHeaderText(Underline(5).c_str()).SetTitleLine(1).SetTitleCol(0).SetEndDelim("(");
    return header;
}

std::string ManyAreasList(int lines, int linesPerArea)
{
    std::string content;
    for (int i = 0; i < lines; ++i) {
        const int area = i / linesPerArea;
        switch (i % linesPerArea) {
        case 0:
            content += "Area " + std::to_string(area) + " - Files (" + std::to_string(linesPerArea - 2) + ")\r\n";
            break;
        case 1:
            content += Underline(20) + "\r\n";
            break;
        default:
            content += "FILE" + std::to_string(i) + ".ZIP  1234  01-01-95  file number " + std::to_string(i) + "\r\n";
            break;
        }
    }
    return content;
}

ScanMessages::ScanMessages()
{
    handleEventsFor(&m_window);
}

ScanMessages::~ScanMessages()
{
    stopHandlingEventsFor(&m_window);
}

bool ScanMessages::waitForEnd()
{
    // Polls every 2 ms and delivers pending events on this thread, which is where
    // dispatchHandlerEvent sets ended.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!ended) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        DialogDriver::processEvents();
    }
    return true;
}

bool ScanMessages::dispatchHandlerEvent(IEvent& event)
{
    if (event.eventId() != CTitleListThread::titleFoundId)
        return false;
    // A title travels in parameter 1 with parameter 2 = 0; the end is (0, 1).
    if (event.parameter2().asUnsignedLong() == 0) {
        // Takes ownership of the posted string; parameter 1 must point at that same object.
        std::unique_ptr<IString> title = event.takePayload<IString>();
        EXPECT_TRUE(title && event.parameter1().asPointer() == title.get()) << "a title message without its title";
        if (title)
            titles.push_back(StdString(*title));
    } else {
        EXPECT_EQ(event.parameter1().asUnsignedLong(), 0u);
        EXPECT_EQ(event.parameter2().asUnsignedLong(), 1u);
        ended = true;
    }
    return true;
}

ScannedList::ScannedList(const TempDir& dir, const std::string& content)
{
    dir.write("FILES.TXT", content);
    navigator.Open((dir / "FILES.TXT").c_str());
    navigator.Reader().Start();
    progress.waitForEnd(navigator.Reader());
}

// titles is a member, so a second scan adds to what the first left; the thread is stopped even
// after a timed-out wait.
ScanResult ScannedList::scan(const CAreaHeader& header)
{
    ScanMessages messages;
    CTitleListThread thread(messages.window(), &navigator, header, &titles);
    thread.Start();
    const bool ended = messages.waitForEnd();
    thread.Stop(1);
    return ScanResult{ended, ListedTitles(titles), messages.titles};
}
