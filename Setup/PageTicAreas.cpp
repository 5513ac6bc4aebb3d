/*
 * Shows config's TIC areas as list rows keyed by description and stores them back through the list
 * page. Adding, changing and importing each go through insertArea or insertRow, which take
 * ownership of a CTicArea. Importing reads a text file line by line after the user agrees to
 * replace the list.
 */
#include "PageTicAreas.h"

#include "Config.h"
#include "File.h"
#include "IFileDialog.h"
#include "IMessageBox.h"

#include <cstring>

namespace {

constexpr unsigned long dialogId = 35;
constexpr unsigned long areaFieldId = 289;
constexpr unsigned long descriptionFieldId = 236;
constexpr unsigned long listId = 119;

constexpr unsigned long addCommand = 271;
constexpr unsigned long changeCommand = 238;
constexpr unsigned long importCommand = 292;

constexpr unsigned long descriptionLimit = 80;

// Ids of the strings loaded with Text for the import's question and warning.
constexpr unsigned long replaceQuestion = 5069;
constexpr unsigned long cannotOpenText = 5070;

constexpr long importBufferSize = 32768;
// A line longer than this arrives in more than one piece.
constexpr int importLineSize = 512;

// The text without control bytes, which have no place in a TIC file's lines.
IString withoutControlBytes(const char* text)
{
    // Keeps bytes from blank upward except DEL; for example "ARC\tFiles" gives "ARCFiles".
    IString result;
    for (const char* c = text; *c; ++c) {
        const unsigned char byte = static_cast<unsigned char>(*c);
        if (byte >= 0x20 && byte != 0x7F)
            result += IString(*c);
    }
    return result;
}

}  // namespace

CPageTicAreas::CPageTicAreas(INotebook* notebook)
    : CListPage(dialogId, notebook, listId), m_area(areaFieldId, this), m_description(descriptionFieldId, this)
{
    m_description.setLimit(descriptionLimit);
    WriteData();
}

CPageTicAreas::~CPageTicAreas() = default;

void CPageTicAreas::WriteData()
{
    showRows(config.TicArea());
}

void CPageTicAreas::ReadData()
{
    storeRows(config.TicArea());
}

bool CPageTicAreas::insertArea(std::unique_ptr<CTicArea>& area)
{
    // On refusal the caller's pointer still owns the area and frees it.
    if (area->Area().length() == 0 || area->Description().length() == 0)
        return false;
    if (rowWithText(area->Description()) != IListBox::notFound)
        return false;
    // The description is copied first because std::move leaves area empty.
    const IString description = area->Description();
    addRow(description, std::move(area));
    return true;
}

void CPageTicAreas::OnAdd()
{
    // An area that insertArea refuses is freed when this pointer leaves scope.
    auto area = std::make_unique<CTicArea>(m_area.text(), m_description.text());
    insertArea(area);
}

void CPageTicAreas::OnChange()
{
    const long selected = m_list.selection();
    if (selected == IListBox::notFound)
        return;
    const unsigned long row = static_cast<unsigned long>(selected);
    // The row's object is held here while its row is removed and inserted again.
    std::unique_ptr<CTicArea> area(rowAt(row));
    // A copy of the old texts, restored if the new description clashes.
    const CTicArea kept = *area;
    area->SetArea(m_area.text()).SetDescription(m_description.text());
    // The row is removed before the duplicate check so that its own old description does not count
    // as a clash.
    m_list.remove(row);
    if (rowWithText(area->Description()) != IListBox::notFound)
        *area = kept;

    // The row goes to its place in ascending order of the descriptions.
    unsigned long place = 0;
    // Rows with the same description, ignoring case, stay ahead of it. For example, with rows
    // "Alpha" and "Gamma", "beta" gets place 1.
    while (place < m_list.count() && IString::compareIgnoringCase(m_list.itemText(place), area->Description()) <= 0)
        ++place;
    const IString description = area->Description();
    insertRow(place, description, std::move(area));
    m_list.select(place);
}

void CPageTicAreas::OnImport()
{
    // The file name filter "*" shows every file.
    IFileDialog chooser(IWindow::desktopWindow(), this, IFileDialog::Settings().setFileName("*"));
    if (!chooser.pressedOK())
        return;
    CFile file(importBufferSize);
    // A name the code page cannot hold would name another file.
    if (!chooser.isFileNameInCodePage() || file.Open(chooser.fileName(), CFile::readOnly) != 0) {
        IMessageBox(this).show(Text(cannotOpenText), IMessageBox::okButton | IMessageBox::warningIcon);
        return;
    }
    // The question comes only after the file has opened, so a file that cannot be read leaves the
    // list alone.
    if (IMessageBox(this).show(Text(replaceQuestion), IMessageBox::yesNoButton | IMessageBox::queryIcon) !=
        IMessageBox::yes) {
        file.Close();
        return;
    }
    removeAllRows();

    char line[importLineSize];
    for (;;) {
        // The bytes behind the line stay as they were filled in, so the last
        // NUL is the line's end and any NUL before it was in the file.
        std::memset(line, 0xFF, sizeof line);
        if (file.Gets(line, importLineSize) == 0)
            break;
        const char* end = line;
        // The scan goes backward from the end of the buffer and finds the last NUL that Gets
        // wrote.
        for (const char* c = line + sizeof line; c-- > line;) {
            if (*c == 0) {
                end = c;
                break;
            }
        }
        // If strlen stops earlier, the file holds a NUL byte, and the import ends.
        if (end != line + std::strlen(line))
            break;
        const IString text(line);
        // indexOf gives the 1-based position of the first blank, or 0 when there is none. For
        // example, with "ARC Archivers", blank is 4, the name is "ARC" and the description is
        // "Archivers". A line that starts with a blank gives an empty name and ends the import.
        const unsigned long blank = text.indexOf(' ');
        IString name = withoutControlBytes(blank ? text.subString(1, blank - 1) : text);
        name.stripLeading();
        IString description = blank ? withoutControlBytes(text.subString(blank + 1)) : IString();
        description.strip();
        if (name.length() == 0)
            break;
        // A line with only a name uses the name as its description.
        if (description.length() == 0)
            description = name;
        if (description.length() > descriptionLimit)
            description = description.subString(1, descriptionLimit);
        auto area = std::make_unique<CTicArea>(name, description);
        insertArea(area);
    }
    file.Close();
}

void CPageTicAreas::OnSelect()
{
    const long row = m_list.selection();
    if (row == IListBox::notFound)
        return;
    const CTicArea* area = rowAt(static_cast<unsigned long>(row));
    m_area.setText(area->Area());
    m_description.setText(area->Description());
}

bool CPageTicAreas::OnCommand(unsigned long commandId)
{
    switch (commandId) {
    case addCommand:
        OnAdd();
        return true;
    case changeCommand:
        OnChange();
        return true;
    case importCommand:
        OnImport();
        return true;
    default:
        // Any other command goes to the list page.
        return CListPage::OnCommand(commandId);
    }
}
