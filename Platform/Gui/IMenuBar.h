#pragma once
// IMenuBar: the menu bar of a frame built from a frame resource; its items are
// found by the command id they issue. An id the menu does not hold raises
// IInvalidParameter.

#include "IResourceId.h"

class IFrameWindow;

class IMenuBar {
public:
    explicit IMenuBar(IFrameWindow* frame);
    // The menu of frame resource menuId, which frame must have been built from.
    IMenuBar(const IResourceId& menuId, IFrameWindow* frame);

    IMenuBar& checkItem(unsigned long id, bool check = true);
    IMenuBar& uncheckItem(unsigned long id) { return checkItem(id, false); }
    bool isItemChecked(unsigned long id) const;
    IMenuBar& enableItem(unsigned long id, bool enable = true);
    IMenuBar& disableItem(unsigned long id) { return enableItem(id, false); }
    bool isItemEnabled(unsigned long id) const;

private:
    class QAction* item(unsigned long id) const;

    IFrameWindow* m_frame;
};
