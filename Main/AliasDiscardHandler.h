#pragma once
// CAliasDiscardHandler: the alias list's pop-up menu item that discards the
// selected records, as dropping them on a shredder does where the desktop
// has one. The Delete key stays the main window's accelerator for deleting
// the alias with the cursor.

#include "ICommandHandler.h"

class CAliasContainer;

class CAliasDiscardHandler : public ICommandHandler {
public:
    explicit CAliasDiscardHandler(CAliasContainer* container) : m_container(container) {}

protected:
    bool command(ICommandEvent& event) override;

private:
    CAliasContainer* m_container;
};
