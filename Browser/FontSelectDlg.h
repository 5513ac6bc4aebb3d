#pragma once
// CFontSelectDlg: lets the user pick the browser's character-cell font: a
// face among the system's fixed-pitch fonts and one of that face's sizes,
// shown as "height x width", with a sample in the chosen font. Confirming a
// face in its list (Enter or a double click) lists that face's sizes anew;
// a plain change of selection does not. showModally returns 1 after OK,
// with the choice in FaceName and FontSize, and 2 after Cancel.

#include "IComboBox.h"
#include "ICommandHandler.h"
#include "IFrameWindow.h"
#include "ISelectHandler.h"
#include "ISize.h"
#include "IStaticText.h"
#include "IString.h"

class CBrowser;

class CFontSelectDlg : public IFrameWindow, public ISelectHandler, public ICommandHandler {
public:
    static constexpr unsigned long dialogId = 53;
    static constexpr unsigned long faceListId = 289;
    static constexpr unsigned long sizeListId = 242;
    static constexpr unsigned long sampleId = 393;

    // size: width (widest character) and em height of the current font. The
    // view is the browser whose font is chosen.
    CFontSelectDlg(const char* face, const ISize& size, CBrowser* view, IWindow* owner);
    ~CFontSelectDlg() override;

    IString FaceName() const { return m_faceName; }
    // Width and em height.
    ISize FontSize() const { return ISize(m_width, m_height); }

    // The face list's text, and the size list's text split at its first "x"
    // into height and width; text that is no number reads as 0.
    void ReadData();

protected:
    bool enter(IControlEvent& event) override;
    bool command(ICommandEvent& event) override;

private:
    void fillFaces();
    void fillSizes();
    void drawSample();

    CBrowser* m_view;
    long m_width;
    long m_height;
    IString m_faceName;
    IComboBox m_faces;
    IComboBox m_sizes;
    IStaticText m_sample;
};
