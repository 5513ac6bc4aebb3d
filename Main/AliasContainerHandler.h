#pragma once
// CAliasContainerHandler: the user messages of the alias container: records
// from the loader, the end of the load, files dropped on the list.

#include "IHandler.h"

class CAliasContainer;

class CAliasContainerHandler : public IHandler {
public:
    explicit CAliasContainerHandler(CAliasContainer* container) : m_container(container) {}

protected:
    bool dispatchHandlerEvent(IEvent& event) override;

private:
    CAliasContainer* m_container;
};
