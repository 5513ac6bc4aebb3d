#pragma once
// IMessageBox: a modal box with a text (lines end in "\n"), a title, buttons
// and an icon, owned by a window (or by the desktop); show returns the
// button the user chose. The box stands over its owner's frame; while that
// is not on the screen yet, over the nearest frame on the screen that opened it.

#include "IBitStyle.h"
#include "IResourceId.h"
#include "IString.h"

class IWindow;

class IMessageBox {
public:
    enum Response { enter, ok, cancel, abort, retry, ignore, yes, no, unknown };

    using Style = IBitStyle<struct MessageBoxStyleTag>;
    static constexpr Style okButton{0x0000};
    static constexpr Style okCancelButton{0x0001};
    static constexpr Style yesNoButton{0x0004};
    static constexpr Style noIcon{0x0000};
    static constexpr Style queryIcon{0x0010};
    static constexpr Style warningIcon{0x0020};
    static constexpr Style informationIcon{0x0030};
    static constexpr Style errorIcon{0x0040};
    static Style defaultStyle() { return okButton | informationIcon; }

    explicit IMessageBox(IWindow* owner);

    IMessageBox& setTitle(const char* title);
    IMessageBox& setTitle(const IResourceId& titleId);
    Response show(const char* text, const Style& style = defaultStyle());
    Response show(const IResourceId& textId, const Style& style = defaultStyle());

private:
    IWindow* m_owner;
    IString m_title;
};
