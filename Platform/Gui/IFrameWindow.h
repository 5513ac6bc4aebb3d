#pragma once
// IFrameWindow: a top-level window: a dialog built from a dialog template of a
// resource library, a frame built from a frame resource (menu bar, accelerator
// table), or a plain frame. It has the desktop as parent and may have an
// owner, which gets its notifications and under which it stays. A dialog is
// shown modally and ends with the value it was dismissed with: 1 for OK, 2 for
// Cancel; OK and Cancel that no handler takes dismiss it with their value.

#include "IResourceId.h"
#include "IBitStyle.h"
#include "IWindow.h"

class IFrameWindow : public IWindow {
public:
    using Style = IBitStyle<struct FrameStyleTag>;
    // Build from the dialog template of the resource id (which decides the
    // rest of the frame's look).
    static constexpr Style dialogResource{0x0001};
    static constexpr Style titleBar{0x0002};
    static constexpr Style systemMenu{0x0004};
    static constexpr Style minimizeButton{0x0008};
    static constexpr Style maximizeButton{0x0010};
    static constexpr Style sizingBorder{0x0020};
    static constexpr Style dialogBorder{0x0040};
    // The frame's standard scroll bars beside and below the client (see
    // FrameClientArea for their messages).
    static constexpr Style verticalScrollBar{0x0080};
    static constexpr Style horizontalScrollBar{0x0100};
    static Style defaultStyle() { return titleBar | systemMenu | minimizeButton | maximizeButton | sizingBorder; }

    // A dialog template (style dialogResource) or frame resource of the
    // resource id's library; IAccessError when the library has none.
    IFrameWindow(const IResourceId& resourceId, IWindow* parent, IWindow* owner,
                 const Style& style = defaultStyle());
    // A plain frame with an id, placed in rect when that is not empty.
    explicit IFrameWindow(unsigned long id, IWindow* parent = desktopWindow(), IWindow* owner = nullptr,
                          const IRectangle& rect = IRectangle(), const Style& style = defaultStyle());
    ~IFrameWindow() override;

    // The window that fills the frame inside its menu bar and other extensions.
    IFrameWindow& setClient(IWindow* client);
    IWindow* client() const;
    IFrameWindow& setIcon(const IResourceId& iconId);
    // The user cannot size the frame so that its client gets smaller than
    // minimumClient, nor the frame larger than maximum.
    IFrameWindow& setSizeLimits(const ISize& minimumClient, const ISize& maximum);

    // A window laid out by the frame below its client area, at a fixed
    // height, optionally behind a thin separating line.
    enum Location { belowClient };
    enum SeparatorLineStyle { none, thinLine };
    IFrameWindow& addExtension(IWindow* extension, Location location, unsigned long height,
                               SeparatorLineStyle separator = none);

    // Shows the frame modal to the application and runs a message loop until
    // it is dismissed, closed or destroyed; returns the dismiss value (0 when
    // it was never dismissed).
    virtual unsigned long showModally();
    // Hides the frame and ends its modal loop with the value.
    IFrameWindow& dismiss(unsigned long result);
    bool isModal() const;

    // Tells the observers (closeId), then destroys the frame; only hides it
    // when it is not to be destroyed on close.
    IFrameWindow& close();
    IFrameWindow& setDestroyOnClose(bool destroy = true);
    bool willDestroyOnClose() const;

    // Frames are in the desktop's window list (the task bar) from the start;
    // this leaves the frame out of it.
    IFrameWindow& removeFromWindowList();

    IFrameWindow& activate();
    IFrameWindow& restore();
    // Moves the frame to the middle of its parent: x = (parent width - width) / 2
    // and y = (parent height - height) / 2, halved toward zero. A frame not
    // shown yet is centred again as it is shown, at the size it shows with.
    IFrameWindow& centerOnParent();

    // Sent to observers when the frame closes.
    static const INotificationId closeId;

private:
    void setUp(QWidget* widget, bool isDialog, IWindow* parent, IWindow* owner, unsigned long id);
    void addScrollBars(const Style& style);
};
