#pragma once
// CAliasCnrMenuHandler: the pop-up menu of the alias list. Over a record it
// gives that record the cursor and shows menu 13 at the mouse pointer; its
// commands go on to the main window. Over empty space no menu is shown.

#include "ICnrMenuHandler.h"

class CAliasContainer;

class CAliasCnrMenuHandler : public ICnrMenuHandler {
public:
    explicit CAliasCnrMenuHandler(CAliasContainer* container) : m_container(container) {}

protected:
    bool makePopUpMenu(ICnrEvent& event) override;

private:
    CAliasContainer* m_container;
};
