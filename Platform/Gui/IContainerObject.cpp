/*
 * Uses m_container to take a destroyed record out of its container and to redraw the record's row.
 */
#include "IContainerObject.h"

#include "IContainerControl.h"

IContainerObject::~IContainerObject()
{
    if (m_container)
        m_container->removeObject(this);
}

void IContainerObject::refresh()
{
    if (m_container)
        m_container->refresh(this);
}

void IContainerObject::handleOpen(IContainerControl*)
{
}
