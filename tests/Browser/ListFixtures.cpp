/*
 * Provides helpers for the browser tests. NumberedLines builds a list of "Line n" lines.
 * ProgressRecorder handles the events of its own frame window for its whole lifetime, registering
 * in the constructor and detaching in the destructor. It keeps parameter1 of each CFileReader
 * progress event as a percent. waitForEnd polls the reader until it has finished, then processes
 * pending events so the posted progress messages reach the recorder before percents() is read.
 */
#include "ListFixtures.h"

#include "DialogDriver.h"
#include "FileReader.h"

#include <chrono>
#include <thread>

std::string NumberedLines(long count, const std::string& lineEnd)
{
    std::string text;
    for (long i = 0; i < count; ++i)
        text += "Line " + std::to_string(i) + lineEnd;
    return text;
}

ProgressRecorder::ProgressRecorder()
{
    handleEventsFor(&m_window);
}

ProgressRecorder::~ProgressRecorder()
{
    stopHandlingEventsFor(&m_window);
}

bool ProgressRecorder::waitForEnd(CFileReader& reader)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Polls every 2 ms for up to 30 seconds; on timeout it returns false without processing
    // events.
    while (!reader.Finished()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    DialogDriver::processEvents();
    return true;
}

bool ProgressRecorder::dispatchHandlerEvent(IEvent& event)
{
    // Other events return false, so they keep their normal handling; progress events are taken
    // here.
    if (event.eventId() != CFileReader::progressId)
        return false;
    m_percents.push_back(static_cast<int>(event.parameter1().asLong()));
    return true;
}
