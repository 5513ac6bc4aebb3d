#pragma once
// ApplicationLoop: the message loop of IApplication::run, which ends when the
// last frame window without an owner has been destroyed.

namespace ApplicationLoop {

void run();
void lastFrameDestroyed();

}  // namespace ApplicationLoop
