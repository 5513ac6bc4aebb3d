#pragma once
// CAreaHdrDlg: teaches the browser what an area-header line of one alias's
// list looks like. The line under the browser's cursor is the example: the
// user picks the columns that hold the header text (or lets it stand anywhere
// in a line), says whether the area's title stands on the line before, the
// header line itself or the line after, from which column, and between which
// delimiters. The dialog shows the header text those columns give and a
// preview of the title line.
//
// It edits the caller's CAreaHeader only on OK (showModally 1); Cancel (2)
// leaves it untouched.

#include "AreaHeader.h"

#include "ICheckBox.h"
#include "ICommandHandler.h"
#include "IEntryField.h"
#include "IFrameWindow.h"
#include "INumericSpinButton.h"
#include "IRadioButton.h"
#include "IString.h"

#include <memory>

class CAreaHdrDlgHandler;

class CAreaHdrDlg : public IFrameWindow, public ICommandHandler {
public:
    static constexpr unsigned long dialogId = 19;
    static constexpr unsigned long titleBeforeId = 243;
    static constexpr unsigned long titleSameId = 244;
    static constexpr unsigned long titleAfterId = 245;
    static constexpr unsigned long startColId = 246;
    static constexpr unsigned long lengthId = 247;
    static constexpr unsigned long titleColId = 248;
    static constexpr unsigned long headerTextId = 249;
    static constexpr unsigned long previewId = 250;
    static constexpr unsigned long anywhereId = 309;
    static constexpr unsigned long startDelimId = 359;
    static constexpr unsigned long endDelimId = 360;

    // header: the definition to edit; before, line, after: the line before
    // the cursor line, the cursor line and the line after it (an empty text
    // where there is none).
    CAreaHdrDlg(CAreaHeader* header, const char* before, const char* line, const char* after, IWindow* owner);
    ~CAreaHdrDlg() override;

    // The definition into the controls.
    void WriteData();
    // The controls into the caller's definition.
    void ReadData();
    // The header text: the cursor line's columns that the start column and
    // the length pick, padded with blanks beyond the line's end.
    void UpdateHeaderText();
    // The chosen title line from the title column to its end.
    void UpdateTitlePreview();
    // A click on one of the title-line buttons (1 before, 0 same, 2 after)
    // or on the anywhere box.
    void OnTitleLine(int choice);
    void OnAnywhere();

protected:
    bool command(ICommandEvent& event) override;

private:
    CAreaHeader* m_header;
    int16_t m_startCol;
    int16_t m_endCol;
    IString m_before;
    IString m_line;
    IString m_after;
    int m_titleLine;
    bool m_anywhere;
    INumericSpinButton m_startColSpin;
    INumericSpinButton m_lengthSpin;
    INumericSpinButton m_titleColSpin;
    IEntryField m_headerText;
    IEntryField m_preview;
    IEntryField m_startDelim;
    IEntryField m_endDelim;
    IRadioButton m_titleBefore;
    IRadioButton m_titleSame;
    IRadioButton m_titleAfter;
    ICheckBox m_anywhereBox;
    std::unique_ptr<CAreaHdrDlgHandler> m_handler;
};
