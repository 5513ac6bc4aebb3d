#pragma once
// CGotoLineDlg: asks for a line number for the browser's go-to-line command.
// It shows the caller's number and, on OK, writes the number typed back into
// the caller's variable; Cancel leaves it alone. The dialog checks no range:
// the caller decides what a number means. showModally returns 1 after OK and
// 2 after Cancel.

#include "ICommandHandler.h"
#include "IEntryField.h"
#include "IFrameWindow.h"

class CGotoLineDlg : public IFrameWindow, public ICommandHandler {
public:
    static constexpr unsigned long dialogId = 16;
    static constexpr unsigned long lineFieldId = 233;

    // Built from its template with the desktop as parent, centred, the number
    // shown with its whole text selected.
    CGotoLineDlg(long* line, IWindow* owner);
    ~CGotoLineDlg() override;

    // The caller's number into the field.
    void WriteData();
    // The field into the caller's number: leading blanks skipped, the digits
    // up to the first other character; no digits give 0.
    void ReadData();

protected:
    bool command(ICommandEvent& event) override;

private:
    long* m_line;
    IEntryField m_field;
};
