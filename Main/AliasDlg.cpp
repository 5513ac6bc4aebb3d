/*
 * Edits one alias in a dialog. The constructor fills the fields from the alias through WriteData.
 * OK writes them back through ReadData, but only after checkData accepts every required field and
 * number, so cancel or a refusal leaves the alias unchanged. Browse and Lookup fill fields from a
 * chosen list file or from the nodelist. When a list name is known but no address, guessAddress
 * derives candidate addresses from the name and keeps the first one the nodelist knows. The nested
 * command handler routes the four buttons to these methods.
 */
#include "AliasDlg.h"

#include "Config.h"
#include "FidoNode.h"
#include "FileErrorText.h"
#include "Nodelist.h"

#include "IApplication.h"
#include "IException.h"
#include "IFileDialog.h"
#include "IHelpWindow.h"
#include "IMessageBox.h"
#include "WindowMessages.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr unsigned long dialogId = 12;

constexpr unsigned long addressFieldId = 227;
constexpr unsigned long systemFieldId = 120;
constexpr unsigned long sysopFieldId = 121;
constexpr unsigned long cityFieldId = 122;
constexpr unsigned long commentFieldId = 123;
constexpr unsigned long listNameFieldId = 124;
constexpr unsigned long pktPwdFieldId = 125;
constexpr unsigned long phoneFieldId = 126;
constexpr unsigned long newFilePatternFieldId = 363;
constexpr unsigned long maxReqSizeFieldId = 375;
constexpr unsigned long maxReqCountFieldId = 376;
constexpr unsigned long arcFileFieldId = 377;
constexpr unsigned long secInboundBoxId = 228;
constexpr unsigned long secOutboundBoxId = 229;
constexpr unsigned long maxBpsBoxId = 230;
constexpr unsigned long phoneZoneBoxId = 316;

constexpr unsigned long browseCommand = 231;
constexpr unsigned long lookupCommand = 232;

constexpr unsigned long chooseListTitle = 5016;
constexpr unsigned long nodelistTitle = 5039;
constexpr unsigned long notListedText = 5040;
constexpr unsigned long invalidInputTitle = 5041;
constexpr unsigned long invalidAddressText = 5042;
constexpr unsigned long noSystemText = 5043;
constexpr unsigned long noListNameText = 5044;
constexpr unsigned long numberOutOfRangeText = 5101;
constexpr unsigned long nameNotInCodePageText = 5102;

// These are the most characters each entry field accepts.
constexpr unsigned long systemLimit = 60;
constexpr unsigned long sysopLimit = 60;
constexpr unsigned long cityLimit = 60;
constexpr unsigned long commentLimit = 80;
constexpr unsigned long listNameLimit = 260;
constexpr unsigned long pktPwdLimit = 12;
constexpr unsigned long phoneLimit = 60;
constexpr unsigned long newFilePatternLimit = 80;
constexpr unsigned long maxReqSizeLimit = 12;
constexpr unsigned long maxReqCountLimit = 5;
constexpr unsigned long arcFileLimit = 260;

// The request-size limit is kept in bytes and edited in kilobytes.
constexpr long bytesPerKilobyte = 1024;
// Kilobyte values whose byte count the alias can hold.
constexpr long minReqSizeKilobytes = std::numeric_limits<int32_t>::min() / bytesPerKilobyte;
// At 1024 bytes each, this allows -2097152 to 2097151 kilobytes, whose byte counts -2147483648 and
// 2147482624 both fit in 32 bits.
constexpr long maxReqSizeKilobytes = std::numeric_limits<int32_t>::max() / bytesPerKilobyte;

// Requests always go out private, local and as file requests.

// The eight digits of a list name like 24801234.LST.
constexpr unsigned long numberedStemLength = 8;

IString LoadString(unsigned long id)
{
    return IApplication::current().userResourceLibrary().loadString(id);
}

// The characters from position first to last (counted from 1) of text.
IString Characters(const IString& text, unsigned long first, unsigned long last)
{
    // Example: Characters("24801234", 5, 8) takes four characters from position 5, giving "1234".
    return text.subString(first, last - first + 1);
}

// The number a part of a list name starts with, as an address part.
unsigned short AddressPart(const IString& text)
{
    // Example: "0480" gives 480.
    return static_cast<unsigned short>(text.asInt());
}

bool InRange(long value, long low, long high)
{
    // Both ends are included.
    return value >= low && value <= high;
}

}  // namespace

CAliasDlg::CAliasDlg(IWindow* owner, CAlias* alias)
    : IFrameWindow(IResourceId(dialogId), IWindow::desktopWindow(), owner, IFrameWindow::dialogResource),
      m_handler(this),
      m_address(addressFieldId, this),
      m_system(systemFieldId, this),
      m_sysop(sysopFieldId, this),
      m_city(cityFieldId, this),
      m_comment(commentFieldId, this),
      m_listName(listNameFieldId, this),
      m_pktPwd(pktPwdFieldId, this),
      m_phone(phoneFieldId, this),
      m_newFilePattern(newFilePatternFieldId, this),
      m_maxReqSize(maxReqSizeFieldId, this),
      m_maxReqCount(maxReqCountFieldId, this),
      m_arcFile(arcFileFieldId, this),
      m_netmailBoxes(this),
      m_secInbound(secInboundBoxId, this),
      m_secOutbound(secOutboundBoxId, this),
      m_maxBps(maxBpsBoxId, this),
      m_phoneZone(phoneZoneBoxId, this),
      m_alias(alias)
{
    m_handler.handleEventsFor(this);
    centerOnParent();

    m_system.setLimit(systemLimit);
    m_sysop.setLimit(sysopLimit);
    m_city.setLimit(cityLimit);
    m_comment.setLimit(commentLimit);
    m_listName.setLimit(listNameLimit);
    m_pktPwd.setLimit(pktPwdLimit);
    m_phone.setLimit(phoneLimit);
    m_newFilePattern.setLimit(newFilePatternLimit);
    m_maxReqSize.setLimit(maxReqSizeLimit);
    m_maxReqCount.setLimit(maxReqCountLimit);
    m_arcFile.setLimit(arcFileLimit);

    // The primary own address becomes the base that completes addresses typed in the field.
    if (!config.MyAKA().isEmpty())
        m_address.SetBaseAddress(config.MyAKA().firstElement());

    // The region box is refilled in the settings' order, so the alias's phone zone selects the
    // region at that index.
    m_phoneZone.removeAll();
    const ISequence<IString>& regions = config.Region();
    for (unsigned long i = 1; i <= regions.numberOfElements(); ++i)
        m_phoneZone.addAsLast(regions.elementAtPosition(i));

    // This must follow the refill, because WriteData selects the stored phone zone in the region
    // box.
    WriteData();
    if (IHelpWindow* help = owner ? IHelpWindow::helpWindow(owner) : nullptr)
        help->associateWindow(this);

    // An alias that has a list name but no address gets its name normalized and an address
    // guessed, as after Browse.
    if (m_listName.text().length() != 0 && m_address.text().length() == 0) {
        setListName(m_listName.text());
        guessAddress();
    }
}

CAliasDlg::~CAliasDlg()
{
    // Detaching before the members go keeps the handler from reaching a dialog being destroyed.
    m_handler.stopHandlingEventsFor(this);
}

// The dialog lives only for this call. The result is what showModally gives back: DID_OK from
// OnOK, DID_CANCEL from OnCancel.
unsigned long CAliasDlg::Edit(CAlias& alias, IWindow* owner)
{
    CAliasDlg dialog(owner, &alias);
    dialog.setDestroyOnClose();
    return dialog.showModally();
}

void CAliasDlg::WriteData()
{
    const CFidoAddr& address = m_alias->FidoAddr();
    // A zone of 0 marks an unset address, which shows as an empty field.
    m_address.setText(address.Zone() != 0 ? address.AsString() : "");
    m_system.setText(m_alias->System());
    m_comment.setText(m_alias->Comment());
    m_city.setText(m_alias->City());
    m_sysop.setText(m_alias->Sysop());
    m_phone.setText(m_alias->Phone());
    m_pktPwd.setText(m_alias->PktPwd());
    m_listName.setText(m_alias->ListName());
    m_newFilePattern.setText(m_alias->NewFilePattern());
    m_arcFile.setText(m_alias->ArcFile());
    m_maxReqSize.setText(IString(static_cast<long>(m_alias->MaxReqSize() / bytesPerKilobyte)));
    m_maxReqCount.setText(IString(static_cast<long>(m_alias->MaxReqCount())));
    // The rate is passed to SelectBpsRate as unsigned. ReadData reads it back through
    // SelectedBpsRate.
    m_maxBps.SelectBpsRate(static_cast<unsigned long>(m_alias->MaxBPS()));

    // The netmail check boxes read their own state from the alias.
    m_netmailBoxes.WriteData(*m_alias);
    const unsigned long flags = m_alias->Flags();
    if (flags & CAlias::useSecInbound)
        m_secInbound.select();
    if (flags & CAlias::useSecOutbound)
        m_secOutbound.select();

    // A region that the settings no longer hold leaves the box without one.
    try {
        if (m_alias->PhoneZone() >= 0)
            m_phoneZone.select(static_cast<unsigned long>(m_alias->PhoneZone()));
    } catch (const IInvalidParameter&) {
    }
}

void CAliasDlg::ReadData()
{
    // The request size is edited in kilobytes, so "64" is stored as 65536. checkData has already
    // kept the product within 32 bits.
    m_alias->SetListName(m_listName.text())
        .SetSystem(m_system.text())
        .SetComment(m_comment.text())
        .SetPhone(m_phone.text())
        .SetCity(m_city.text())
        .SetSysop(m_sysop.text())
        .SetPktPwd(m_pktPwd.text())
        .SetFidoAddr(m_address.Address())
        .SetArcFile(m_arcFile.text())
        .SetMaxReqSize(m_maxReqSize.text().asInt() * bytesPerKilobyte)
        .SetMaxReqCount(static_cast<short>(m_maxReqCount.text().asInt()))
        .SetMaxBPS(static_cast<long>(m_maxBps.SelectedBpsRate()))
        .SetNewFilePattern(m_newFilePattern.text());
    const long region = m_phoneZone.selection();
    // With no region selected, the phone zone is stored as 0.
    m_alias->SetPhoneZone(static_cast<short>(region == IComboBox::notFound ? 0 : region));

    m_netmailBoxes.ReadData(*m_alias);

    // The stored flags are rebuilt from the two security check boxes alone.
    unsigned long flags = 0;
    if (m_secInbound.isSelected())
        flags |= CAlias::useSecInbound;
    if (m_secOutbound.isSelected())
        flags |= CAlias::useSecOutbound;
    m_alias->SetFlags(flags);
}

// The checks run in this order and stop at the first failure, so only one message shows and the
// focus lands on that field.
bool CAliasDlg::checkData()
{
    // A number the address cannot hold would store another system's address.
    if (!m_address.IsInRange()) {
        refuse(numberOutOfRangeText, m_address);
        return false;
    }
    // No request may go to a zone of 0, also not when no own address
    // completes an empty field.
    if (m_address.Address().Zone() == 0) {
        refuse(invalidAddressText, m_address);
        return false;
    }
    if (m_listName.text().length() == 0) {
        refuse(noListNameText, m_listName);
        return false;
    }
    if (m_system.text().length() == 0) {
        refuse(noSystemText, m_system);
        return false;
    }
    // Numbers that the alias cannot hold are refused rather than wrapped.
    if (!InRange(m_maxReqSize.text().asInt(), minReqSizeKilobytes, maxReqSizeKilobytes)) {
        refuse(numberOutOfRangeText, m_maxReqSize);
        return false;
    }
    if (!InRange(m_maxReqCount.text().asInt(), std::numeric_limits<int16_t>::min(),
                 std::numeric_limits<int16_t>::max())) {
        refuse(numberOutOfRangeText, m_maxReqCount);
        return false;
    }
    // The rate is stored as a signed long, so a rate above the 32-bit maximum is refused.
    if (m_maxBps.SelectedBpsRate() > static_cast<unsigned long>(std::numeric_limits<int32_t>::max())) {
        refuse(numberOutOfRangeText, m_maxBps);
        return false;
    }
    return true;
}

// Focusing the field and selecting its text lets the user retype it at once. Fields that are not
// entry fields only get the focus.
void CAliasDlg::refuse(unsigned long textId, IWindow& field)
{
    field.setFocus();
    if (auto* entryField = dynamic_cast<IEntryField*>(&field))
        entryField->selectRange();
    IMessageBox(this).setTitle(IResourceId(invalidInputTitle))
        .show(IResourceId(textId), IMessageBox::okButton | IMessageBox::informationIcon);
}

void CAliasDlg::OnOK()
{
    // A refused check returns before ReadData, so the dialog stays open and the alias stays
    // untouched.
    if (!checkData())
        return;
    ReadData();
    dismiss(DID_OK);
    close();
}

void CAliasDlg::OnCancel()
{
    dismiss(DID_CANCEL);
    close();
}

// The file dialog opens in the list directory with the pattern "*".
void CAliasDlg::OnBrowse()
{
    IFileDialog::Settings settings;
    settings.setTitle(LoadString(chooseListTitle)).setFileName(config.BBSListPath() + "*");
    IFileDialog dialog(IWindow::desktopWindow(), this, settings);
    if (!dialog.pressedOK())
        return;
    // A chosen name outside the code page is refused and sets no field.
    if (!dialog.isFileNameInCodePage()) {
        IMessageBox(this).setTitle(IResourceId(invalidInputTitle))
            .show(IResourceId(nameNotInCodePageText), IMessageBox::okButton | IMessageBox::informationIcon);
        return;
    }
    // The name is normalized first, so guessAddress works on the stored form.
    setListName(dialog.fileName());
    guessAddress();
}

void CAliasDlg::OnLookup()
{
    // An address number out of range is refused before any lookup.
    if (!m_address.IsInRange()) {
        refuse(numberOutOfRangeText, m_address);
        return;
    }
    const CFidoAddr address = m_address.Address();
    // Without a nodelist there is nothing to look in; the fields stay as typed.
    if (address.Zone() != 0 && !NodelistAvail())
        return;
    CFidoNode node;
    if (address.Zone() != 0 && FindFidoAddr(node, address)) {
        showNode(node);
        return;
    }
    // A nodelist that could not be read names its file and error rather than claiming the node is
    // missing.
    if (const CNodelistFault fault = address.Zone() != 0 ? NodelistFault() : CNodelistFault()) {
        IMessageBox(this).setTitle(IResourceId(nodelistTitle))
            .show(UnreadableFileText(fault.file, fault.error), IMessageBox::okButton | IMessageBox::warningIcon);
        return;
    }
    IMessageBox(this).setTitle("").show(IResourceId(notListedText),
                                        IMessageBox::okButton | IMessageBox::informationIcon);
}

void CAliasDlg::setListName(const char* name)
{
    // A list directly in the list directory is kept by its name alone, which
    // the list directory completes wherever the list is opened; one further
    // down keeps its full name, which needs no completion.
    IString listName = name;
    // Example: with directory "/lists/", "/LISTS/a.lst" becomes "a.lst", because the comparison
    // ignores case, while "/lists/sub/a.lst" stays whole.
    const IString& directory = config.BBSListPath();
    if (directory.length() != 0 && listName.length() > directory.length() &&
        IString::compareIgnoringCase(listName, directory, directory.length()) == 0) {
        IString inDirectory = listName.subString(directory.length() + 1);
        if (!inDirectory.includes('/'))
            listName = inDirectory;
    }
    m_listName.setText(listName);
}

void CAliasDlg::guessAddress()
{
    IString typed = m_address.text();
    // The guess runs only when the address field is blank or holds only spaces. An address the
    // user typed is never replaced.
    if (typed.strip().length() != 0)
        return;

    // Zone and domain come from the primary own address; without one only
    // the guesses that take the zone from the name can be found.
    CFidoAddr address;
    if (!config.MyAKA().isEmpty())
        address = config.MyAKA().firstElement();
    // List names address nodes, so any point in the own address is cleared.
    address.SetPoint(0);

    IString stem = m_listName.text();
    // lastIndexOf gives 0 when the character is absent, so a name without a slash or dot stays
    // whole. "x/24801234.LST" gives the stem "24801234".
    if (unsigned long slash = stem.lastIndexOf('/'))
        stem = stem.subString(slash + 1);
    if (unsigned long dot = stem.lastIndexOf('.'))
        stem = stem.subString(1, dot - 1);

    bool found = false;
    // For "24801234", the guesses are net 2480 node 1234, then zone 2 net 480 keeping node 1234,
    // then zone 2 net 4801 node 234.
    if (stem.length() == numberedStemLength && stem.isDigits()) {
        // net and node of four digits each; a zone digit and a net of three;
        // a zone digit, a net of four and a node of three.
        address.SetNet(AddressPart(Characters(stem, 1, 4))).SetNode(AddressPart(Characters(stem, 5, 8)));
        found = tryAddress(address);
        if (!found) {
            address.SetZone(AddressPart(Characters(stem, 1, 1))).SetNet(AddressPart(Characters(stem, 2, 4)));
            found = tryAddress(address);
        }
        if (!found) {
            address.SetNet(AddressPart(Characters(stem, 2, 5))).SetNode(AddressPart(Characters(stem, 6, 8)));
            found = tryAddress(address);
        }
    } else {
        unsigned long dash = stem.indexOf('-');
        unsigned long underscore = stem.indexOf('_');
        // The earlier of the two separators wins: "12_34-5" splits at the underscore into net 12
        // and node "34-5", whose leading 34 becomes the node.
        unsigned long separator = dash == 0 ? underscore : (underscore == 0 ? dash : std::min(dash, underscore));
        if (separator != 0) {
            address.SetNet(AddressPart(stem.subString(1, separator - 1)))
                .SetNode(AddressPart(stem.subString(separator + 1)));
            found = tryAddress(address);
        }
    }
    // The last guess takes the net from the first three characters and the node from the rest:
    // "2481234" gives net 248 node 1234. It keeps whatever zone the earlier tries left.
    if (!found) {
        address.SetNet(AddressPart(Characters(stem, 1, 3))).SetNode(AddressPart(stem.subString(4)));
        tryAddress(address);
    }
}

// The fields change only when the nodelist has the address. A miss leaves everything as it was.
bool CAliasDlg::tryAddress(const CFidoAddr& address)
{
    CFidoNode node;
    if (!FindFidoAddr(node, address))
        return false;
    m_address.setText(address.AsString());
    showNode(node);
    return true;
}

void CAliasDlg::showNode(const CFidoNode& node)
{
    // Only these four fields come from the node. The list name, password and request settings keep
    // their values.
    m_system.setText(node.System());
    m_city.setText(node.City());
    m_sysop.setText(node.Sysop());
    m_phone.setText(node.Phone());
}

bool CAliasDlg::CCommandHandler::command(ICommandEvent& event)
{
    // Commands this dialog does not know return false and pass on to other handlers.
    switch (event.commandId()) {
    case DID_OK:
        m_dialog->OnOK();
        return true;
    case DID_CANCEL:
        m_dialog->OnCancel();
        return true;
    case browseCommand:
        m_dialog->OnBrowse();
        return true;
    case lookupCommand:
        m_dialog->OnLookup();
        return true;
    default:
        return false;
    }
}
