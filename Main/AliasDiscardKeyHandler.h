#pragma once
// CAliasDiscardKeyHandler: the Delete key in the alias list discards the
// selected records, as dropping them on a shredder does where the desktop
// has one.

#include "IKeyboardHandler.h"

class CAliasContainer;

class CAliasDiscardKeyHandler : public IKeyboardHandler {
public:
    explicit CAliasDiscardKeyHandler(CAliasContainer* container) : m_container(container) {}

protected:
    bool virtualKeyPress(IKeyboardEvent& event) override;

private:
    CAliasContainer* m_container;
};
