#pragma once
// IClipboard: the system clipboard, opened for a window for as long as the
// object lives. It carries plain text. The system's text is code page 437 and
// the clipboard's is Unicode, so text is converted on its way in and out.
// Without a clipboard (no application running) every operation throws
// IInvalidRequest.

#include "IString.h"
#include "IWindowHandle.h"

class IClipboard {
public:
    explicit IClipboard(const IWindowHandle& owner);
    ~IClipboard();
    IClipboard(const IClipboard&) = delete;
    IClipboard& operator=(const IClipboard&) = delete;

    IClipboard& empty();
    // Puts code-page text on the clipboard, replacing what it held.
    IClipboard& setText(const char* text);
    bool hasText() const;
    // The clipboard's text as code-page text; characters outside the code page become "?".
    IString text() const;

    const IWindowHandle& owner() const { return m_owner; }

private:
    IWindowHandle m_owner;
};
