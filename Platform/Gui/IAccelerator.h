#pragma once
// IAccelerator: the accelerator table of a frame resource: the keys that issue
// commands (WM_COMMAND) to the frame while it is active. Setting it up makes
// the keys act; they stay until the frame is gone.

#include "IResourceId.h"

class IFrameWindow;

class IAccelerator {
public:
    // The table of frame resource tableId, which frame must have been built from.
    IAccelerator(const IResourceId& tableId, IFrameWindow* frame);
};
