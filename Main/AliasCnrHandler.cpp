/*
 * Reacts to the alias list's container events by calling back into its CAliasContainer; each
 * handler returns true, so the event counts as handled.
 */
#include "AliasCnrHandler.h"

#include "AliasContainer.h"
#include "AliasContainerObj.h"

#include "IHelpWindow.h"

namespace {

constexpr unsigned long aliasListHelpPanel = 11101;

}  // namespace

bool CAliasCnrHandler::cursoredChanged(ICnrEvent& event)
{
    // The cast skips a null object and any object that is not an alias record.
    if (auto* record = dynamic_cast<CAliasContainerObj*>(event.object()))
        m_container->ShowStatusText(*record);
    return true;
}

bool CAliasCnrHandler::enter(ICnrEvent& event)
{
    if (event.object())
        event.object()->handleOpen(m_container);
    return true;
}

bool CAliasCnrHandler::help(ICnrEvent&)
{
    if (IHelpWindow* help = m_container->HelpWindow())
        help->show(IResourceId(aliasListHelpPanel));
    return true;
}
