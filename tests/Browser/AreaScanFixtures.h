#pragma once
// Lists with area headers for the area-title tests, their header definitions,
// and a scan of such a list through a real navigator.

#include "AreaHeader.h"
#include "AreaTitle.h"
#include "IFrameWindow.h"
#include "IHandler.h"
#include "ISortedMap.h"
#include "IString.h"
#include "ListFixtures.h"
#include "Navigator.h"

#include <string>
#include <vector>

class TempDir;

std::string StdString(const IString& s);
// The set as "line title" in set order.
std::vector<std::string> ListedTitles(const ISortedMap<CAreaTitle, IString>& titles);

// Areas in CP437 boxes; each box's middle line reads "Bereich: <title>" from
// column 2 on. Titles: "Utilities" at line 1, "Änderungen" at 6, "Grafik &
// Bilder" at 11; line 14 mentions "Bereich:" elsewhere.
std::string BoxedList();
CAreaHeader BoxedHeader();
// Areas whose title line "Area <n> - <name> (<count> Dateien)" is underlined
// with box lines; the underlines are the header lines: "Area 1 - Games" at 3,
// "Area 2 - Tools" at 8, "Area 1 - Games" again at 12.
std::string UnderlinedList();
CAreaHeader UnderlinedHeader();
// lines lines in areas of linesPerArea lines, each underlined like
// UnderlinedList with the title "Area <k> - Files".
std::string ManyAreasList(int lines, int linesPerArea);

// A window that keeps what the scan posts to it.
class ScanMessages : public IHandler {
public:
    ScanMessages();
    ~ScanMessages() override;

    IWindow* window() { return &m_window; }
    // Delivers the messages until the end message came; false when it did not
    // within a generous time.
    bool waitForEnd();

    std::vector<std::string> titles;
    bool ended = false;

protected:
    bool dispatchHandlerEvent(IEvent& event) override;

private:
    IFrameWindow m_window{1};
};

struct ScanResult {
    bool ended;
    std::vector<std::string> titles;  // the set afterwards, as Listed
    std::vector<std::string> posted;  // the titles posted, in order
};

// A list in a temporary directory behind a navigator, indexed to its end.
class ScannedList {
public:
    ScannedList(const TempDir& dir, const std::string& content);

    ScanResult scan(const CAreaHeader& header);

    ProgressRecorder progress;
    CNavigator navigator{progress.window()};
    ISortedMap<CAreaTitle, IString> titles;
};
