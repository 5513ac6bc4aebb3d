/*
 * Keeps a frame's title as an object part and a view part, and writes the joined text to the frame
 * after each change.
 */
#include "ITitle.h"

#include "IFrameWindow.h"

#include "IException.h"

ITitle::ITitle(IFrameWindow* frame, const char* objectText, const char* viewText)
    : m_frame(frame), m_object(objectText), m_view(viewText)
{
    IASSERTPARM(frame != nullptr);
    if (objectText || viewText)
        show();
}

ITitle& ITitle::setObjectText(const char* text)
{
    m_object = text;
    show();
    return *this;
}

ITitle& ITitle::setViewText(const char* text)
{
    m_view = text;
    show();
    return *this;
}

IString ITitle::text() const
{
    // With object "Report" and view "Details" the text is "Report - Details"; an empty view leaves
    // just "Report".
    return m_view.length() == 0 ? m_object : m_object + " - " + m_view;
}

void ITitle::show()
{
    m_frame->setText(text());
}
