/*
 * Runs the area-title picker. The constructor registers both handlers, fills the list and centres
 * the dialog. OK, Enter or a double click on the list reads the chosen entry's header line from
 * the set and ends the dialog; Cancel ends it with -1. Rescan runs the title reader modally and
 * then rebuilds the list from the set, so the list shows whatever the reader left there.
 */
#include "TitleListDlg.h"

#include "TitleReaderDlg.h"

#include "IHelpWindow.h"
#include "WindowMessages.h"

CTitleListDlg::CTitleListDlg(ISortedMap<CAreaTitle, IString>* titles, CNavigator* navigator,
                             const CAreaHeader& header, long cursorLine, IWindow* owner)
    : IFrameWindow(IResourceId(dialogId), desktopWindow(), owner, dialogResource),
      m_commandHandler(this),
      m_windowHandler(this),
      m_titles(titles),
      m_navigator(navigator),
      m_header(header),
      m_cursorLine(cursorLine),
      m_list(listId, this)
{
    m_commandHandler.handleEventsFor(this);
    m_windowHandler.handleEventsFor(this);
    // The help window is joined only when there is an owner to find it from.
    if (IHelpWindow* help = owner ? IHelpWindow::helpWindow(owner) : nullptr)
        help->associateWindow(this);
    fill();
    centerOnParent();
    m_list.setFocus();
}

CTitleListDlg::~CTitleListDlg()
{
    m_commandHandler.stopHandlingEventsFor(this);
    m_windowHandler.stopHandlingEventsFor(this);
}

void CTitleListDlg::fill()
{
    m_list.removeAll();
    // Starting at 0 selects the first entry when no title lies at or above the cursor.
    unsigned long preselect = 0;
    long preselectLine = -1;
    ISortedMap<CAreaTitle, IString>::Cursor cursor(*m_titles);
    forCursor(cursor) {
        const CAreaTitle& title = cursor.element();
        const unsigned long index = m_list.addAsLast(title.Title);
        if (title.Line <= m_cursorLine && title.Line > preselectLine) {
            preselect = index;
            preselectLine = title.Line;
        }
    }
    const bool any = m_list.count() > 0;
    if (any)
        m_list.select(preselect);
    // OK is disabled for an empty list, since OnOK needs a selected entry.
    IWindow(DID_OK, this).enable(any);
}

void CTitleListDlg::OnOK()
{
    const long index = m_list.selection();
    // Without a selection the dialog stays open.
    if (index == IListBox::notFound)
        return;
    // Set positions count from 1 and list indexes from 0, hence the + 1.
    m_line = m_titles->elementAtPosition(static_cast<unsigned long>(index) + 1).Line;
    end(DID_OK);
}

void CTitleListDlg::OnRescan()
{
    (new CTitleReaderDlg(m_navigator, m_header, m_titles, this))->showModally();
    // The refill computes the preselection again from the cursor line, so the choice made before
    // the rescan is lost.
    fill();
}

void CTitleListDlg::end(unsigned long result)
{
    dismiss(result);
    close();
}

bool CTitleListDlg::CommandHandler::command(ICommandEvent& event)
{
    switch (event.commandId()) {
    case DID_OK:
        m_dialog->OnOK();
        return true;
    case DID_CANCEL:
        // Line() reports -1 after Cancel, whatever was stored before.
        m_dialog->m_line = -1;
        m_dialog->end(DID_CANCEL);
        return true;
    case rescanId:
        m_dialog->OnRescan();
        return true;
    default:
        return false;
    }
}

bool CTitleListDlg::WindowHandler::dispatchHandlerEvent(IEvent& event)
{
    switch (event.eventId()) {
    case WM_CLOSE:
        // Swallowing the close request leaves OK and Cancel as the only ways out.
        return true;
    case WM_HELP:
        if (IHelpWindow* help = IHelpWindow::helpWindow(m_dialog))
            help->show(IResourceId(helpPanelId));
        return true;
    default:
        // Other events go on to the select handler, so enter still gets called for the list.
        return ISelectHandler::dispatchHandlerEvent(event);
    }
}

bool CTitleListDlg::WindowHandler::enter(IControlEvent& event)
{
    // Enter in any other control is left to the default handling.
    if (event.controlId() != listId)
        return false;
    m_dialog->OnOK();
    return true;
}
