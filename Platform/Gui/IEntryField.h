#pragma once
// IEntryField: a one-line text field of a dialog. Its text is the window's
// text (IWindow::text, setText); read-only and masked fields come so from
// their template.

#include "IWindow.h"

#include <climits>

class IEntryField : public IWindow {
public:
    IEntryField(unsigned long id, IWindow* parent);

    // The most characters the user can enter.
    IEntryField& setLimit(unsigned long limit);
    unsigned long limit() const;
    // Whether the user may change the text.
    IEntryField& enableDataUpdate(bool enable = true);
    IEntryField& disableDataUpdate() { return enableDataUpdate(false); }
    bool isWriteable() const;
    bool isMasked() const;
    // Selects length characters from start (0-based); by default all the text.
    IEntryField& selectRange(unsigned long start = 0, unsigned long length = ULONG_MAX);
    IString selectedText() const;
};
