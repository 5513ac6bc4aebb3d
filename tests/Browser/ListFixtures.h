#pragma once
// File lists for the browser tests: numbered lines, and a window that records
// the indexer's progress messages.

#include "IFrameWindow.h"
#include "IHandler.h"

#include <string>
#include <vector>

// count lines "Line 0" ... each ended by lineEnd.
std::string NumberedLines(long count, const std::string& lineEnd = "\n");

// A window that keeps the percent of every progress message it receives.
class CFileReader;

class ProgressRecorder : public IHandler {
public:
    ProgressRecorder();
    ~ProgressRecorder() override;

    IWindow* window() { return &m_window; }
    // Waits until the indexer has ended its run and delivers the messages it
    // posted; false when it has not ended within a generous time.
    bool waitForEnd(CFileReader& reader);
    const std::vector<int>& percents() const { return m_percents; }

protected:
    bool dispatchHandlerEvent(IEvent& event) override;

private:
    IFrameWindow m_window{1};
    std::vector<int> m_percents;
};
