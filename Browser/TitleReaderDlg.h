#pragma once
// CTitleReaderDlg: runs the area-title scan (CTitleListThread) over a
// browser's list into its area-title set and shows, while it runs, how many
// titles were found and the last one. Cancel stops the scan; the titles found
// so far stay in the set.
//
// The dialog is made on the heap and deletes itself when its window is
// destroyed. It never ends, and its window never goes, while the scan still
// reads the list: at the scan's end, on Cancel, and when its window is
// destroyed with the browser that owns it, it waits for the thread first. So
// the navigator and the set need to outlive only the dialog's window. Its
// caller must not hold the navigator mutex while the dialog runs: the scan
// takes it for every line.

#include "AreaHeader.h"
#include "AreaTitle.h"
#include "TitleListThread.h"

#include "ICommandHandler.h"
#include "IFrameWindow.h"
#include "ISortedMap.h"
#include "IStaticText.h"
#include "IString.h"

#include <memory>

class CNavigator;
class CTitleReaderHandler;

class CTitleReaderDlg : public IFrameWindow, public ICommandHandler {
public:
    static constexpr unsigned long dialogId = 37;
    static constexpr unsigned long countId = 239;
    static constexpr unsigned long titleId = 250;

    // The scan of the navigator's list for the header into titles; owner is
    // the window the dialog belongs to (the browser or its title list).
    CTitleReaderDlg(CNavigator* navigator, const CAreaHeader& header, ISortedMap<CAreaTitle, IString>* titles,
                    IWindow* owner);
    ~CTitleReaderDlg() override;

    // Starts the scan and shows the dialog, centred on the desktop, until the
    // scan has ended: 1 when it reached the end of the list, 2 after Cancel
    // or when the scan failed. The dialog is gone afterwards.
    unsigned long showModally() override;

    // A title found: counted and shown.
    void OnTitleFound(const IString& title);
    // The scan has ended by itself: the dialog ends with 1.
    void OnScanEnded();
    // Stops the scan, waits for it, and ends the dialog with 2.
    void OnCancel();

protected:
    bool command(ICommandEvent& event) override;
    bool systemCommand(ICommandEvent& event) override;

private:
    friend class CTitleReaderHandler;

    // Waits for the thread, then ends the dialog and destroys its window; a
    // failure of the scan goes on to the window system's exception handling.
    void end(unsigned long result);

    CTitleListThread m_thread;
    IStaticText m_countText;
    IStaticText m_titleText;
    long m_count = 0;
    bool m_ended = false;
    std::unique_ptr<CTitleReaderHandler> m_handler;
};
