#pragma once
// CAliasDragItemProvider: files dropped on the alias list from a file
// manager: each one's full name is posted to the container
// (CAliasContainer::droppedFileId), which makes a new alias for it.

#include "ICnrDropHandler.h"

class CAliasContainer;

class CAliasDragItemProvider : public ICnrDropHandler {
public:
    explicit CAliasDragItemProvider(CAliasContainer* container) : m_container(container) {}

protected:
    bool filesDropped(ICnrEvent& event) override;

private:
    CAliasContainer* m_container;
};
