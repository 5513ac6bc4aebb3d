/*
 * Shows config's name and first own address, and stores them back when the address text parses to
 * an address with a zone. The text the page showed is remembered, so an unchanged field that does
 * not parse is passed over without a message.
 */
#include "PageUser.h"

#include "AddressText.h"
#include "Config.h"
#include "IMessageBox.h"

namespace {

constexpr unsigned long dialogId = 25;
constexpr unsigned long nameFieldId = 256;
constexpr unsigned long addressFieldId = 227;

constexpr unsigned long invalidInputTitle = 5041;
constexpr unsigned long invalidAddressText = 5042;

}  // namespace

CPageUser::CPageUser(INotebook* notebook)
    : CSetupPage(dialogId, notebook, true, true), m_name(nameFieldId, this), m_address(addressFieldId, this)
{
    WriteData();
}

void CPageUser::WriteData()
{
    m_name.setText(config.MyName());
    if (!config.MyAKA().isEmpty())
        m_address.setText(config.MyAKA().firstElement().AsString());
    // Remembered to tell whether the user touched the field.
    m_shownAddress = m_address.text();
}

void CPageUser::ReadData()
{
    config.SetMyName(m_name.text());

    const IString typed = m_address.text();
    // A stripped copy is parsed, while IsAddressText checks the text as typed.
    const CFidoAddr address(IString(typed).strip());
    if (!IsAddressText(typed) || address.Zone() == 0) {
        if (typed == m_shownAddress)
            return;
        IMessageBox box(this);
        box.setTitle(Text(invalidInputTitle));
        box.show(typed + "\n" + Text(invalidAddressText), IMessageBox::okButton | IMessageBox::warningIcon);
        return;
    }
    // Only the first own address is replaced; the others keep their order. For example, [A, B]
    // with C typed becomes [C, B], and an empty list becomes [C].
    ISequence<CFidoAddr>& own = config.MyAKA();
    if (!own.isEmpty())
        own.removeAtPosition(1);
    own.addAsFirst(address);
}
