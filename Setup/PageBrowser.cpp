/*
 * Moves the browser defaults between config and the page's controls. Priority classes are shown by
 * name and mapped to config numbers through the priorityClasses table, and font sizes are shown as
 * "HxW" text that sizeOf parses back. The face and size boxes are linked: a selection in the face
 * box reaches OnFontSelect through the select handler, which refills the size box for that face.
 */
#include "PageBrowser.h"

#include "BrowserColorsDlg.h"
#include "Config.h"
#include "IPresSpaceHandle.h"
#include "WindowMessages.h"

namespace {

constexpr unsigned long dialogId = 27;
constexpr unsigned long prioClassBoxId = 311;
constexpr unsigned long prioLevelSpinId = 312;
constexpr unsigned long fontNameBoxId = 325;
constexpr unsigned long fontSizeBoxId = 336;
constexpr unsigned long taskListBoxId = 371;
constexpr unsigned long newFilePatternFieldId = 363;

constexpr unsigned long colorsCommand = 357;

// The level spin button is limited to -31 through 31.
constexpr long lowestLevel = -31;
constexpr long highestLevel = 31;
constexpr unsigned long fontNameLimit = 30;
constexpr unsigned long fontSizeLimit = 5;

// Pairs a class's config value with its text in the class box; both WriteData and ReadData map
// through this pair.
struct PriorityClass {
    int32_t value;
    const char* text;
};

// The classes of the reader thread's priority, in the order they are listed.
constexpr PriorityClass priorityClasses[] = {
    {2, "regular"}, {3, "time critical"}, {1, "idle time"}, {4, "foreground server"},
};

// A size text, height "x" width, each read like atol.
ISize sizeOf(const IString& text)
{
    // With no 'x', indexOf gives 0, so the whole text is the height and the width is 0. "8x14"
    // gives height 8 and width 14, and "12" gives height 12 and width 0; ISize takes width first.
    const unsigned long x = text.indexOf('x');
    const long height = (x ? text.subString(1, x - 1) : text).asInt();
    const long width = x ? text.subString(x + 1).asInt() : 0;
    return ISize(width, height);
}

// Produces the same "HxW" form sizeOf reads, so height 8 and width 14 give "8x14", which parses
// back equal.
IString sizeText(long height, long width)
{
    return IString::format("%ldx%ld", height, width);
}

}  // namespace

CPageBrowser::CPageBrowser(INotebook* notebook)
    : CSetupPage(dialogId, notebook, false, false), m_prioClass(prioClassBoxId, this),
      m_prioLevel(prioLevelSpinId, this), m_fontName(fontNameBoxId, this), m_fontSize(fontSizeBoxId, this),
      m_inTaskList(taskListBoxId, this), m_newFilePattern(newFilePatternFieldId, this), m_select(this)
{
    m_prioLevel.setRange(lowestLevel, highestLevel);
    for (const PriorityClass& priority : priorityClasses)
        m_prioClass.addAsLast(priority.text);
    m_fontSize.setLimit(fontSizeLimit);
    m_fontName.setLimit(fontNameLimit);
    fillFontNames();
    fillFontSizes();
    // Filling the boxes is no choice of the user's.
    m_select.handleEventsFor(&m_fontName);
    m_select.handleEventsFor(&m_fontSize);
    WriteData();
}

CPageBrowser::~CPageBrowser()
{
    // The handler is detached from both boxes it was attached to in the constructor.
    m_select.stopHandlingEventsFor(&m_fontSize);
    m_select.stopHandlingEventsFor(&m_fontName);
}

void CPageBrowser::fillFontNames()
{
    m_fontName.removeAll();
    IString last;
    bool first = true;
    for (const IFontMetrics& font : IPresSpaceHandle::queryFonts()) {
        // Only adjacent duplicates are dropped. first makes sure the first font is listed even
        // though last starts empty.
        if (first || font.faceName != last)
            m_fontName.addAsLast(font.faceName);
        last = font.faceName;
        first = false;
    }
}

void CPageBrowser::fillFontSizes()
{
    // The size text is saved before removeAll and put back after, so refilling does not change the
    // shown size even when the new face lacks it.
    const IString text = m_fontSize.text();
    m_fontSize.removeAll();
    // The sizes listed are those of the face currently typed or selected in the face box, each as
    // em height by maximum character increment.
    for (const IFontMetrics& font : IPresSpaceHandle::queryFonts(m_fontName.text()))
        m_fontSize.addAsLast(sizeText(font.emHeight, font.maxCharIncrement));
    m_fontSize.setText(text);
}

void CPageBrowser::WriteData()
{
    for (const PriorityClass& priority : priorityClasses) {
        // The class is found by its numeric value, and its row by text. A config value missing
        // from the table leaves no class selected.
        if (priority.value != config.ReaderPrioClass())
            continue;
        for (unsigned long i = 0; i < m_prioClass.count(); ++i) {
            if (m_prioClass.itemText(i) == priority.text) {
                m_prioClass.select(i);
                break;
            }
        }
        // This break stops the outer loop once the matching class has been handled.
        break;
    }
    m_prioLevel.spinTo(config.ReaderPrioLevel());
    m_fontName.setText(config.BrowserFont());
    // The face must be set before fillFontSizes so that the configured face's sizes are listed;
    // the size text is then set from config.
    fillFontSizes();
    m_fontSize.setText(sizeText(config.BrowserFontSize().height(), config.BrowserFontSize().width()));
    m_inTaskList.select((config.Flags() & CConfig::browserInTaskList) != 0);
    m_newFilePattern.setText(config.NewFilePattern());
}

void CPageBrowser::ReadData()
{
    const IString prioClass = m_prioClass.text();
    for (const PriorityClass& priority : priorityClasses) {
        // An empty or unknown class text leaves the configured class unchanged.
        if (prioClass.length() != 0 && prioClass == priority.text) {
            config.SetReaderPrioClass(priority.value);
            break;
        }
    }
    config.SetReaderPrioLevel(static_cast<int32_t>(m_prioLevel.value()));
    config.SetBrowserFont(m_fontName.text());
    config.SetBrowserFontSize(sizeOf(m_fontSize.text()));
    // The task-list bit is cleared and then set only when checked, so the other flag bits pass
    // through.
    uint32_t flags = config.Flags() & ~CConfig::browserInTaskList;
    if (m_inTaskList.isSelected())
        flags |= CConfig::browserInTaskList;
    config.SetFlags(flags);
    config.SetNewFilePattern(m_newFilePattern.text());
}

void CPageBrowser::OnColors()
{
    CBrowserColors colors = config.BrowserColors();
    // The dialog edits a local copy, and config changes only on OK, so cancelling discards the
    // edits.
    CBrowserColorsDlg dialog(&colors, this, 0);
    // The dialog lives on the stack, so it must not delete itself.
    dialog.setAutoDeleteObject(false);
    if (dialog.showModally() == DID_OK)
        config.SetBrowserColors(colors);
}

void CPageBrowser::OnFontSelect()
{
    // The size is read before the refill and compared by parsed value, not by text.
    const ISize current = sizeOf(m_fontSize.text());
    fillFontSizes();
    for (unsigned long i = 0; i < m_fontSize.count(); ++i) {
        if (sizeOf(m_fontSize.itemText(i)) == current)
            return;
    }
    // A face with no sizes selects nothing and leaves the old size text in place.
    if (m_fontSize.count() != 0)
        m_fontSize.select(0);
}

bool CPageBrowser::OnCommand(unsigned long commandId)
{
    if (commandId == colorsCommand)
        OnColors();
    return false;
}

bool CPageBrowser::CSelectHandler::selected(IControlEvent& event)
{
    // Selections in the size box are acknowledged without any action.
    if (event.controlId() == fontNameBoxId)
        m_page->OnFontSelect();
    return true;
}
