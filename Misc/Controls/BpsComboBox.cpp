/*
 * Fills a combo box with fixed rates and converts between rates and the box's text.
 */
#include "BpsComboBox.h"

#include <cctype>

namespace {

constexpr unsigned long rates[] = {2400, 9600, 14400, 16800, 19200, 28800, 38400, 57600, 64000, 128000};

IString rateText(unsigned long rate)
{
    // Plain decimal, the same form that SelectBpsRate compares list entries against.
    return IString::format("%lu", rate);
}

}  // namespace

CBpsComboBox::CBpsComboBox(unsigned long id, IWindow* parent) : IComboBox(id, parent)
{
    for (unsigned long rate : rates)
        addAsLast(rateText(rate));
}

int CBpsComboBox::SelectBpsRate(unsigned long rate)
{
    const IString wanted = rateText(rate);
    // Entries match only by exact text, so 9600 finds the entry 9600 but not one reading 9600 bps.
    for (unsigned long i = 0; i < count(); ++i) {
        if (itemText(i) == wanted) {
            select(i);
            return 1;
        }
    }
    // An unlisted rate is written into the box as text; 0 clears it.
    setText(rate != 0 ? static_cast<const char*>(wanted) : "");
    return 0;
}

unsigned long CBpsComboBox::SelectedBpsRate() const
{
    const IString current = text();
    // IString indexes from 1, so this checks the first character; a text like abc gives 0 before
    // asUnsigned is reached.
    if (current.length() == 0 || !std::isdigit(static_cast<unsigned char>(current[1])))
        return 0;
    return current.asUnsigned();
}
