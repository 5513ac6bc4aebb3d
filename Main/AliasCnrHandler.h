#pragma once
// CAliasCnrHandler: the alias list's cursor and help: a record that gains or
// loses the cursor shows its comment in the status line; help shows the
// panel of the alias list; opening a record asks the main window to open it.

#include "ICnrHandler.h"

class CAliasContainer;

class CAliasCnrHandler : public ICnrHandler {
public:
    explicit CAliasCnrHandler(CAliasContainer* container) : m_container(container) {}

protected:
    bool cursoredChanged(ICnrEvent& event) override;
    bool enter(ICnrEvent& event) override;
    bool help(ICnrEvent& event) override;

private:
    CAliasContainer* m_container;
};
