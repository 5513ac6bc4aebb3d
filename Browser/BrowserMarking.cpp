// Marking files of the list into the view's request map, and the marked block
// of lines with its copy to the clipboard.

#include "Browser.h"

#include "FileFoundDlg.h"
#include "FileListScanner.h"
#include "RequestItemDlg.h"
#include "Roster.h"

#include "IClipboard.h"
#include "IException.h"
#include "IMessageBox.h"

#include <memory>
#include <new>

namespace {

// A file name starts within these columns and is at most this long.
constexpr int nameColumns = 10;
constexpr int maxNameLength = 39;

// The view reads list bytes as signed characters where it compares them with
// the blank or "!": there a byte from 128 up counts as a blank, so it neither
// starts nor continues a file name.
bool BelowBlankOrBlank(char c)
{
    return static_cast<signed char>(c) <= ' ';
}

bool BelowExclamationMark(char c)
{
    return static_cast<signed char>(c) < '!';
}

// The file name of a list line, as ScanRequestItemName finds it but with the
// view's reading of high bytes.
int ScanName(CRequestItem& item, int* pos, const char* line)
{
    // The name must begin in columns 0 to 9, after any blanks or '|'. For example, "  |FOO.ZIP
    // 123" gives start 3, end 10, name FOO.ZIP and pos 10. No such start yields 0 and leaves item
    // and pos unchanged.
    int start = 0;
    for (;; ++start) {
        if (start == nameColumns || line[start] == '\0')
            return 0;
        if (!BelowBlankOrBlank(line[start]) && line[start] != '|')
            break;
    }
    int end = start;
    // A longer name is cut at 39 characters, and pos then points into it.
    while (end - start < maxNameLength && line[end] != '\0' && !BelowBlankOrBlank(line[end]))
        ++end;
    item.SetFileName(IString(line + start, static_cast<unsigned long>(end - start)));
    *pos = end;
    return 1;
}

// The corners, lines, crosses and T-pieces of the single and double box sets.
bool IsBoxCharacter(unsigned char c)
{
    switch (c) {
    case 0xDA: case 0xBF: case 0xC0: case 0xD9: case 0xC4: case 0xB3: case 0xC5: case 0xC2: case 0xC1:
    case 0xC9: case 0xBB: case 0xC8: case 0xBC: case 0xCD: case 0xBA: case 0xCE: case 0xCB: case 0xCA:
        return true;
    default:
        return false;
    }
}

// Frame characters are trimmed from both ends using IString's 1-based indexing; a text made only
// of them becomes empty.
IString WithoutFrame(const IString& text)
{
    unsigned long first = 1;
    unsigned long last = text.length();
    while (first <= last && IsBoxCharacter(text[first]))
        ++first;
    while (last >= first && IsBoxCharacter(text[last]))
        --last;
    return first > last ? IString() : text.subString(first, last - first + 1);
}

const char* const outOfMemoryText = "Zuwenig Speicher!";
const char* const textCutText = "Es konnte nicht der gesamte Text in die Zwischenablage kopiert werden!";
const char* const clipboardFailedText = "Fehler beim Kopieren in die Zwischenablage!";

}  // namespace

int CBrowser::scanItem(CRequestItem& item)
{
    // NextLine below reads on from the line fetched here, under this same lock.
    CNavigatorLock lock(*m_navigator);
    const char* line = m_cursorLine >= 0 ? m_navigator->GetLine(m_cursorLine) : nullptr;
    if (!line)
        return 0;
    int pos = 0;
    if (!ScanName(item, &pos, line))
        return 0;
    // The size may stand before or after the date, so it is looked for again after the date when
    // the first try found none.
    const int sizeFound = ScanRequestItemSize(item, &pos, line);
    ScanRequestItemDate(&pos, line);
    if (!sizeFound)
        ScanRequestItemSize(item, &pos, line);
    ScanRequestCounter(&pos, line);
    while (line[pos] == '*' || line[pos] == ' ')
        ++pos;

    IString description(line + pos);
    description.strip();
    CRequestItem next;
    // Following lines extend the description until the text ends, an empty line comes, or a line
    // that itself holds a file name starts the next entry. Their leading blanks and high bytes are
    // dropped, and the pieces are joined by one space.
    for (const char* text = m_navigator->NextLine(); text && text[0] != '\0'; text = m_navigator->NextLine()) {
        int namePos = 0;
        if (ScanName(next, &namePos, text))
            break;
        while (*text != '\0' && BelowExclamationMark(*text))
            ++text;
        if (description.length())
            description += " ";
        description += text;
        description.stripTrailing();
    }
    item.SetDescription(WithoutFrame(description));
    return 1;
}

int CBrowser::addItem(CRequestItem& item, int dialog)
{
    // The item is added only when each step agrees: the edit dialog, if asked for, must return 1,
    // and a file already found in the local roster index must be confirmed with 1.
    if (dialog && editRequestItem(item) != 1)
        return 0;
    CRoster::Result found;
    if (roster.IndexExists() && roster.FindKey(item.FileName(), &found) && askFoundLocally(found, item) != 1)
        return 0;
    return m_requestMap.add(item) ? 1 : 0;
}

int CBrowser::editRequestItem(CRequestItem& item)
{
    CRequestItemDlg dialog(&item, this);
    return static_cast<int>(dialog.showModally());
}

int CBrowser::askFoundLocally(const CRoster::Result& found, const CRequestItem& item)
{
    CFileFoundDlg dialog(found, item.Description(), this);
    return static_cast<int>(dialog.showModally());
}

void CBrowser::OnAddItem(int dialog)
{
    CRequestItem item;
    if (scanItem(item)) {
        // Marking is a toggle: an item already in the map is removed, and any other is added.
        if (!m_requestMap.removeElementWithKey(item.FileName()))
            addItem(item, dialog);
        UpdateFuelBar();
    }
    // The cursor moves down even when the line held no file name, so the mark key can run down the
    // list line by line.
    cursorDown();
}

void CBrowser::OnLeftButtonDoubleClick(const IPoint& point)
{
    if (!gotoScreenPos(point))
        return;
    CRequestItem item;
    if (!scanItem(item))
        return;
    if (!m_requestMap.removeElementWithKey(item.FileName()))
        addItem(item, 1);
    UpdateFuelBar();
    displayCursor(1);
}

void CBrowser::OnAddManually()
{
    CRequestItem item;
    // A manually entered name already in the map is ignored rather than removed, unlike marking
    // from the list.
    if (editRequestItem(item) != 1 || m_requestMap.containsElementWithKey(item.FileName()))
        return;
    if (addItem(item, 0)) {
        // The file may stand on the page, which shows it as requested now.
        displayPage();
        UpdateFuelBar();
    }
}

void CBrowser::MarkBlock()
{
    if (m_cursorLine == -1)
        return;
    // The first mark sets both ends; later marks move the end if the cursor is below the start,
    // and the start otherwise. With start 10 and end 20, cursor 30 gives end 30, cursor 15 gives
    // end 15, and cursor 5 gives start 5.
    if (m_blockStart == -1) {
        m_blockStart = m_blockEnd = m_cursorLine;
    } else if (m_blockStart < m_cursorLine) {
        m_blockEnd = m_cursorLine;
    } else {
        m_blockStart = m_cursorLine;
    }
    displayPage();
}

void CBrowser::UnmarkBlock()
{
    m_blockStart = m_blockEnd = -1;
    displayPage();
}

void CBrowser::CopyBlock()
{
    if (m_blockStart == -1 || m_blockEnd < m_blockStart)
        return;
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[clipboardBufferSize]);
    if (!buffer) {
        IMessageBox(this).setTitle("").show(outOfMemoryText, IMessageBox::okButton | IMessageBox::errorIcon);
        return;
    }
    long pos = 0;
    {
        CNavigatorLock lock(*m_navigator);
        long number = m_blockStart;
        for (const char* line = m_navigator->GetLine(number); line && number <= m_blockEnd;
             line = m_navigator->NextLine(), ++number) {
            while (*line != '\0' && pos < clipboardBufferSize - 1)
                buffer[pos++] = *line++;
            // Three bytes must stay free for CR, LF and the closing NUL. Once they are not, the
            // copy stops with a warning, and the last line copied keeps no line end.
            if (pos + 3 >= clipboardBufferSize) {
                IMessageBox(this).setTitle("").show(textCutText, IMessageBox::okButton | IMessageBox::warningIcon);
                break;
            }
            buffer[pos++] = '\r';
            buffer[pos++] = '\n';
        }
        buffer[pos] = '\0';
    }
    try {
        IClipboard clipboard(handle());
        clipboard.empty().setText(buffer.get());
    } catch (IException&) {
        IMessageBox(this).setTitle("").show(clipboardFailedText, IMessageBox::okButton | IMessageBox::errorIcon);
    }
}
