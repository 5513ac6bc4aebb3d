/*
 * Fills the mailer and nodelist boxes from fixed tables of text and setting value, then selects
 * the stored settings by their text. Storing maps each box's text back to a value through the same
 * table. The bps box and the semaphore buttons are read and written directly.
 */
#include "PageSystem.h"

#include "Config.h"

namespace {

constexpr unsigned long dialogId = 40;
constexpr unsigned long mailerBoxId = 258;
constexpr unsigned long nodelistBoxId = 232;
constexpr unsigned long bpsBoxId = 259;
constexpr unsigned long semaphoreFieldId = 306;
constexpr unsigned long flagFileButtonId = 124;
constexpr unsigned long systemSemaphoreButtonId = 304;

// The semaphore field accepts at most this many characters.
constexpr unsigned long semaphoreLimit = 260;

// One row of a box: the config value it stands for and the text it shows.
struct Choice {
    int32_t value;
    const char* text;
};

// The rows of the two boxes in the order they are listed, with the setting
// each stands for.
const Choice mailers[] = {
    {CConfig::mailerFrontDoor, "FrontDoor"}, {CConfig::mailerInterMail, "InterMail"},
    {CConfig::mailerBinkleyTerm, "BinkleyTerm"}, {CConfig::mailerMcMail, "McMail"},
    {CConfig::mailerYuppie, "Yuppie!"}, {CConfig::mailerDBridge, "D'Bridge"},
    {CConfig::mailerXenia, "Xenia"}, {CConfig::mailerLoraBBS, "LoraBBS"},
    {CConfig::mailerCrossPoint, "CrossPoint"}, {CConfig::mailerCantaloup, "Cantaloup"},
};
// Its first row stands for nodelistNone.
const Choice nodelists[] = {
    {CConfig::nodelistNone, "<keine>"}, {CConfig::nodelistFrontDoor, "FrontDoor"},
    {CConfig::nodelistVersion7, "Version 7"}, {CConfig::nodelistVersion7plus, "Version 7+"},
};

// Appends the texts in table order, so the box rows follow the table.
template <size_t N>
void fill(IComboBox& box, const Choice (&choices)[N])
{
    for (const Choice& choice : choices)
        box.addAsLast(choice.text);
}

// Selects the row of a value; with no such row the box stays as it is.
template <size_t N>
void selectValue(IComboBox& box, const Choice (&choices)[N], int32_t value)
{
    // The value is first found in the table, then its text is looked up among the box rows, so the
    // box is matched by text and not by position.
    for (const Choice& choice : choices) {
        if (choice.value != value)
            continue;
        for (unsigned long i = 0; i < box.count(); ++i) {
            if (box.itemText(i) == choice.text) {
                box.select(i);
                return;
            }
        }
        // Only the first table entry with the value is used; if the box lacks its text, nothing is
        // selected.
        return;
    }
}

// The value of the box's text; current when the text names no row.
template <size_t N>
int32_t valueOf(const IComboBox& box, const Choice (&choices)[N], int32_t current)
{
    // An empty text (no row chosen) keeps the current value. For example, "Xenia" gives
    // CConfig::mailerXenia, and a text that no row has also keeps current.
    const IString text = box.text();
    if (text.length() == 0)
        return current;
    for (const Choice& choice : choices) {
        if (text == choice.text)
            return choice.value;
    }
    return current;
}

}  // namespace

CPageSystem::CPageSystem(INotebook* notebook)
    : CSetupPage(dialogId, notebook, true, true), m_mailer(mailerBoxId, this), m_nodelist(nodelistBoxId, this),
      m_bps(bpsBoxId, this), m_semaphore(semaphoreFieldId, this), m_flagFile(flagFileButtonId, this),
      m_systemSemaphore(systemSemaphoreButtonId, this)
{
    // The boxes are filled before WriteData, so selectValue finds their rows.
    fill(m_mailer, mailers);
    fill(m_nodelist, nodelists);
    m_semaphore.setLimit(semaphoreLimit);
    WriteData();
}

void CPageSystem::WriteData()
{
    selectValue(m_mailer, mailers, config.Mailer());
    selectValue(m_nodelist, nodelists, config.NodelistType());
    // Any semaphore type other than semTypeSystem shows the flag file button.
    if (config.SemaphoreType() == CConfig::semTypeSystem)
        m_systemSemaphore.select();
    else
        m_flagFile.select();
    m_semaphore.setText(config.Semaphore());
    m_bps.SelectBpsRate(static_cast<unsigned long>(config.MyBPS()));
}

void CPageSystem::ReadData()
{
    config.SetMailer(valueOf(m_mailer, mailers, config.Mailer()));
    config.SetNodelistType(valueOf(m_nodelist, nodelists, config.NodelistType()));
    // With an empty rate box, the stored rate is kept.
    if (m_bps.text().length() != 0)
        config.SetMyBPS(static_cast<int32_t>(m_bps.SelectedBpsRate()));
    config.SetSemaphore(m_semaphore.text());
    if (m_systemSemaphore.isSelected())
        config.SetSemaphoreType(CConfig::semTypeSystem);
    else
        config.SetSemaphoreType(CConfig::semTypeFile);
}
