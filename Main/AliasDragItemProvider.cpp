/*
 * Posts each dropped file's name, in its own heap string, to the alias container, and claims the
 * drop.
 */
#include "AliasDragItemProvider.h"

#include "AliasContainer.h"

#include <memory>

bool CAliasDragItemProvider::filesDropped(ICnrEvent& event)
{
    for (const IString& name : event.fileNames())
        m_container->postEvent(CAliasContainer::droppedFileId, IEventParameter1(), std::make_unique<IString>(name));
    return true;
}
