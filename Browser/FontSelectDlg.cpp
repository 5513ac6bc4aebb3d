/*
 * Builds a font chooser from the system's font list. The face combo is filled once; the size combo
 * is refilled for whatever face is in the face field, and the sample is redrawn from both fields
 * after each selection event. The starting face and size are selected only when their exact text
 * is listed. On OK, ReadData turns the two fields back into the face name and a numeric width and
 * height.
 */
#include "FontSelectDlg.h"

#include "NearestFont.h"

#include "IFont.h"
#include "IPresSpaceHandle.h"
#include "WindowMessages.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* sampleText = "Beispiel";

IString SizeText(long height, long width)
{
    // 48 bytes hold two longs of up to 20 characters each, the "x" and the NUL; "16x8" means
    // height 16, width 8.
    char text[48];
    std::snprintf(text, sizeof text, "%ldx%ld", height, width);
    return text;
}

// The position of an exact, case-sensitive match, or -1.
long Find(const IComboBox& list, const char* text)
{
    for (unsigned long index = 0; index < list.count(); ++index)
        if (std::strcmp(list.itemText(index), text) == 0)
            return static_cast<long>(index);
    return -1;
}

// A size text: the height before the first "x", the width after it.
void SplitSize(const IString& text, std::string& height, std::string& width)
{
    const std::string whole(text, text.length());
    // Without an "x" the whole text is the height and the width is empty, which strtol and strtoul
    // read as 0.
    const size_t x = whole.find('x');
    height = whole.substr(0, x);
    width = x == std::string::npos ? std::string() : whole.substr(x + 1);
}

}  // namespace

CFontSelectDlg::CFontSelectDlg(const char* face, const ISize& size, CBrowser* view, IWindow* owner)
    : IFrameWindow(IResourceId(dialogId), IWindow::desktopWindow(), owner, IFrameWindow::dialogResource),
      m_view(view), m_width(size.width()), m_height(size.height()), m_faceName(face),
      m_faces(faceListId, this), m_sizes(sizeListId, this), m_sample(sampleId, this)
{
    ISelectHandler::handleEventsFor(this);
    ICommandHandler::handleEventsFor(this);
    centerOnParent();
    // Faces are filled and the caller's face selected before the sizes, since fillSizes lists the
    // sizes of the face field's text.
    fillFaces();
    const long faceIndex = Find(m_faces, face);
    if (faceIndex >= 0)
        m_faces.select(static_cast<unsigned long>(faceIndex));
    fillSizes();
    const long sizeIndex = Find(m_sizes, SizeText(m_height, m_width));
    if (sizeIndex >= 0)
        m_sizes.select(static_cast<unsigned long>(sizeIndex));
    drawSample();
}

CFontSelectDlg::~CFontSelectDlg()
{
    ICommandHandler::stopHandlingEventsFor(this);
    ISelectHandler::stopHandlingEventsFor(this);
}

void CFontSelectDlg::fillFaces()
{
    m_faces.removeAll();
    IString last;
    bool any = false;
    // any lets the first font in even when its face equals the empty last.
    for (const IFontMetrics& font : IPresSpaceHandle::queryFonts()) {
        // The system offers character-cell fonts only; runs of one face merge.
        if (any && font.faceName == last)
            continue;
        m_faces.addAsLast(font.faceName);
        last = font.faceName;
        any = true;
    }
}

void CFontSelectDlg::fillSizes()
{
    m_sizes.removeAll();
    const IString face = m_faces.text();
    // One entry per font of the face, so two fonts of one size give two equal entries.
    for (const IFontMetrics& font : IPresSpaceHandle::queryFonts(face))
        m_sizes.addAsLast(SizeText(font.emHeight, font.maxCharIncrement));
}

void CFontSelectDlg::drawSample()
{
    std::string height, width;
    SplitSize(m_sizes.text(), height, width);
    const IString face = m_faces.text();
    const std::vector<IFontMetrics> fonts = IPresSpaceHandle::queryFonts(face);
    // NearestFont takes the width first and the height second, the reverse of the text's order;
    // when it finds none, the sample keeps its previous font but still gets its text.
    if (const IFontMetrics* chosen = NearestFont(fonts, std::strtol(width.c_str(), nullptr, 10),
                                                 std::strtol(height.c_str(), nullptr, 10))) {
        IFont font(chosen->faceName);
        font.setPixelHeight(static_cast<unsigned long>(chosen->emHeight));
        m_sample.setFont(font);
    }
    m_sample.setText(sampleText);
}

void CFontSelectDlg::ReadData()
{
    m_faceName = m_faces.text();
    std::string height, width;
    SplitSize(m_sizes.text(), height, width);
    m_width = static_cast<long>(std::strtoul(width.c_str(), nullptr, 10));
    m_height = static_cast<long>(std::strtoul(height.c_str(), nullptr, 10));
}

bool CFontSelectDlg::enter(IControlEvent& event)
{
    // Only the face list refills the sizes; an event from any other control just redraws the
    // sample.
    if (event.controlId() == faceListId)
        fillSizes();
    drawSample();
    return true;
}

bool CFontSelectDlg::command(ICommandEvent& event)
{
    switch (event.commandId()) {
    case DID_OK:
        ReadData();
        // Returning false passes every other command, Cancel among them, on to the default
        // handling.
        dismiss(DID_OK);
        close();
        return true;
    default:
        return false;
    }
}
