#pragma once
// CFontDlg: runs the system's font dialog on a copy of a font, with a fixed
// title, preview text, place and style. Its own frame (id 1000, no owner) is
// a plain frame: the resource library holds no dialog template 1000. The
// choice stays in the copy; the class hands it to nobody.

#include "IFont.h"
#include "IFrameWindow.h"

class CFontDlg : public IFrameWindow {
public:
    static constexpr unsigned long frameId = 1000;

    // owner has no effect; the font is copied.
    CFontDlg(IWindow* owner, IFont& font);
    ~CFontDlg() override;

    // Shows the font dialog once, modally, and returns when it closes, OK or Cancel.
    void OnOK();

private:
    IFont m_font;
};
