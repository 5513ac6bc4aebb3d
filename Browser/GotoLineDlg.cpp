/*
 * Shows the caller's line number in one entry field and, on OK, parses the field back into the
 * same variable. Cancel never reaches ReadData, so the variable keeps its value.
 */
#include "GotoLineDlg.h"

#include "WindowMessages.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

CGotoLineDlg::CGotoLineDlg(long* line, IWindow* owner)
    : IFrameWindow(IResourceId(dialogId), IWindow::desktopWindow(), owner, IFrameWindow::dialogResource),
      m_line(line), m_field(lineFieldId, this)
{
    ICommandHandler::handleEventsFor(this);
    // The text is set before it is selected, so typing replaces the whole number.
    WriteData();
    m_field.setFocus();
    m_field.selectRange();
    centerOnParent();
}

CGotoLineDlg::~CGotoLineDlg()
{
    ICommandHandler::stopHandlingEventsFor(this);
}

void CGotoLineDlg::WriteData()
{
    char text[24];
    // 24 bytes hold any unsigned long in decimal with its NUL.
    std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(*m_line));
    m_field.setText(text);
}

void CGotoLineDlg::ReadData()
{
    const IString text = m_field.text();
    const char* start = text;
    // "  42abc" gives 42; "-1" and "abc" give 0; "99999999999999999999" gives LONG_MAX.
    while (*start == ' ' || *start == '\t')
        ++start;
    // Only digits count: a sign would let strtoul turn "-1" into a huge number.
    if (*start < '0' || *start > '9') {
        *m_line = 0;
        return;
    }
    // Cleared first because strtoul sets errno only on overflow.
    errno = 0;
    const unsigned long number = std::strtoul(start, nullptr, 10);
    // A number too large for a line stays beyond every list.
    *m_line = (errno == ERANGE || number > static_cast<unsigned long>(LONG_MAX)) ? LONG_MAX
                                                                                 : static_cast<long>(number);
}

bool CGotoLineDlg::command(ICommandEvent& event)
{
    switch (event.commandId()) {
    case DID_OK:
        ReadData();
        dismiss(DID_OK);
        close();
        return true;
    default:
        return false;
    }
}
