/*
 * Implements the browser colour dialog around a table that ties each element button to a pair's
 * getter and setter, the half it edits and the sample that shows the pair. The constructor fills
 * the palette, attaches the handlers and copies the caller's set into m_colors. A chosen element
 * button becomes m_element (OnSelect), and a palette pick (PaletteHandler, then OnSelected) writes
 * that element's half into m_colors and repaints its sample. Only OK copies m_colors back into the
 * caller's set.
 */
#include "BrowserColorsDlg.h"

#include "IHelpWindow.h"
#include "ValueSetEvent.h"
#include "WindowMessages.h"

namespace {

// Width of a palette row: colour n lives in row n / 8 + 1, column n % 8 + 1, so colour 10 is at
// row 2, column 3.
constexpr int paletteColumns = 8;

// An element button: which pair of the set it edits, which half, and where
// the pair is shown.
struct Element {
    uint16_t button;
    CBrowserColors::Pair (CBrowserColors::*pair)() const;
    CBrowserColors& (CBrowserColors::*setPair)(IColor::Color background, IColor::Color foreground);
    bool foreground;
    uint16_t sample;
};

// Each pair has one foreground and one background entry sharing a sample. The constructor creates
// m_buttons in this order, so the first entry is the button WriteData selects.
constexpr Element elements[] = {
    {341, &CBrowserColors::TextColor, &CBrowserColors::SetTextColor, true, 351},
    {342, &CBrowserColors::TextColor, &CBrowserColors::SetTextColor, false, 351},
    {343, &CBrowserColors::CursorColor, &CBrowserColors::SetCursorColor, true, 355},
    {344, &CBrowserColors::CursorColor, &CBrowserColors::SetCursorColor, false, 355},
    {347, &CBrowserColors::AreaHdrColor, &CBrowserColors::SetAreaHdrColor, true, 353},
    {348, &CBrowserColors::AreaHdrColor, &CBrowserColors::SetAreaHdrColor, false, 353},
    {345, &CBrowserColors::FileNameColor, &CBrowserColors::SetFileNameColor, true, 352},
    {346, &CBrowserColors::FileNameColor, &CBrowserColors::SetFileNameColor, false, 352},
    {349, &CBrowserColors::SelectedColor, &CBrowserColors::SetSelectedColor, true, 354},
    {350, &CBrowserColors::SelectedColor, &CBrowserColors::SetSelectedColor, false, 354},
    {394, &CBrowserColors::BlockColor, &CBrowserColors::SetBlockColor, true, 396},
    {395, &CBrowserColors::BlockColor, &CBrowserColors::SetBlockColor, false, 396},
};

// Must equal the first entry's button, because WriteData selects m_buttons.front() and sets
// m_element to this value.
constexpr uint16_t firstElement = 341;

// Answers null for any control not in the table, such as the palette or OK.
const Element* elementOf(unsigned long button)
{
    for (const Element& element : elements) {
        if (element.button == button)
            return &element;
    }
    return nullptr;
}

// The browser paints a colour number as the standard colour of that number;
// the samples do the same, so that they show what the browser will show.
IColor colorOf(uint8_t number)
{
    return IColor(static_cast<IColor::Color>(number));
}

}  // namespace

CBrowserColorsDlg::CBrowserColorsDlg(CBrowserColors* colors, IWindow* owner, int unused)
    : IFrameWindow(IResourceId(dialogId), desktopWindow(), owner, dialogResource),
      m_helpHandler(this),
      m_commandHandler(this),
      m_selectHandler(this),
      m_paletteHandler(this),
      m_palette(paletteId, this),
      m_callerColors(colors),
      m_unused(unused)
{
    for (const Element& element : elements)
        m_buttons.push_back(std::make_unique<IRadioButton>(element.button, this));
    for (unsigned long sample : {351, 352, 353, 354, 355, 396})
        m_samples.push_back(std::make_unique<IStaticText>(sample, this));

    // Fills the cells row by row with the standard colours, using the same cell formula as
    // SetColor.
    for (int n = 0; n < IColor::numberOfStandardColors; ++n)
        m_palette.setItemContents(n / paletteColumns + 1, n % paletteColumns + 1, IColor(static_cast<IColor::Color>(n)));

    m_helpHandler.handleEventsFor(this);
    m_commandHandler.handleEventsFor(this);
    m_selectHandler.handleEventsFor(this);
    m_paletteHandler.handleEventsFor(&m_palette);
    if (IHelpWindow* help = IHelpWindow::helpWindow(owner))
        help->associateWindow(this);

    // From here on only the copy is edited; the caller's set changes only in OnOK.
    m_colors = *m_callerColors;
    WriteData();
    centerOnParent();
}

CBrowserColorsDlg::~CBrowserColorsDlg()
{
    // Handlers are detached before the palette and the dialog they point at are destroyed.
    m_paletteHandler.stopHandlingEventsFor(&m_palette);
    m_helpHandler.stopHandlingEventsFor(this);
    m_commandHandler.stopHandlingEventsFor(this);
    m_selectHandler.stopHandlingEventsFor(this);
}

IStaticText& CBrowserColorsDlg::sampleOf(unsigned long sampleId)
{
    for (const auto& sample : m_samples) {
        if (sample->id() == sampleId)
            return *sample;
    }
    // Falls back to the first sample when the id is unknown; every sample id in the table is among
    // the six created.
    return *m_samples.front();
}

void CBrowserColorsDlg::paintSample(unsigned long sampleId, const CBrowserColors::Pair& pair)
{
    sampleOf(sampleId).setForegroundColor(colorOf(pair.foreground)).setBackgroundColor(colorOf(pair.background));
}

void CBrowserColorsDlg::WriteData()
{
    m_buttons.front()->select();
    m_element = firstElement;
    SetColor(m_colors.TextColor().foreground);
    // Each pair has exactly one foreground entry, so every sample is painted once.
    for (const Element& element : elements) {
        if (element.foreground)
            paintSample(element.sample, (m_colors.*element.pair)());
    }
}

void CBrowserColorsDlg::SetColor(short color)
{
    // A number outside the sixteen (from a damaged settings or alias line)
    // is painted black, by the browser as by the samples; so the palette
    // shows black rather than refusing to open.
    if (color < 0 || color >= IColor::numberOfStandardColors)
        color = IColor::black;
    // Colour 9, for example, selects row 2, column 2.
    m_palette.setSelection(color / paletteColumns + 1, color % paletteColumns + 1);
}

bool CBrowserColorsDlg::OnSelect(IControlEvent& event)
{
    // Another control of the dialog must not take the place of the element
    // whose colour the palette edits: the next pick would be lost.
    const Element* element = elementOf(event.controlId());
    if (!element)
        return false;
    CBrowserColors::Pair pair = (m_colors.*element->pair)();
    m_element = element->button;
    SetColor(element->foreground ? pair.foreground : pair.background);
    return false;
}

void CBrowserColorsDlg::OnSelected(IColor::Color color)
{
    const Element* element = elementOf(m_element);
    if (!element)
        return;
    // The setter takes both halves, so the half not being edited is written back from the current
    // pair. Picking colour 4 for button 345, for example, calls SetFileNameColor(old background,
    // 4).
    CBrowserColors::Pair pair = (m_colors.*element->pair)();
    if (element->foreground) {
        (m_colors.*element->setPair)(static_cast<IColor::Color>(pair.background), color);
        sampleOf(element->sample).setForegroundColor(colorOf(color));
    } else {
        (m_colors.*element->setPair)(color, static_cast<IColor::Color>(pair.foreground));
        sampleOf(element->sample).setBackgroundColor(colorOf(color));
    }
}

void CBrowserColorsDlg::OnOK()
{
    *m_callerColors = m_colors;
    dismiss(DID_OK);
    close();
}

void CBrowserColorsDlg::OnCancel()
{
    dismiss(DID_CANCEL);
    close();
}

void CBrowserColorsDlg::OnDefault()
{
    // WriteData then reselects the Text foreground and repaints all samples from the defaults.
    m_colors = CBrowserColors();
    WriteData();
}

bool CBrowserColorsDlg::HelpHandler::dispatchHandlerEvent(IEvent& event)
{
    if (event.eventId() != WM_HELP)
        return false;
    if (IHelpWindow* help = IHelpWindow::helpWindow(m_dialog->owner()))
        help->show(IResourceId(helpPanelId));
    // WM_HELP counts as handled even when the owner has no help window.
    return true;
}

bool CBrowserColorsDlg::CommandHandler::command(ICommandEvent& event)
{
    switch (event.commandId()) {
    case DID_OK:
        m_dialog->OnOK();
        return true;
    case DID_CANCEL:
        m_dialog->OnCancel();
        return true;
    case defaultId:
        m_dialog->OnDefault();
        return true;
    default:
        return false;
    }
}

bool CBrowserColorsDlg::SelectHandler::selected(IControlEvent& event)
{
    m_dialog->OnSelect(event);
    // OnSelect's answer is ignored; the base handler's result decides.
    return ISelectHandler::selected(event);
}

bool CBrowserColorsDlg::PaletteHandler::selected(CValueSetEvent& event)
{
    // Inverts the fill formula: column + 8 × row − 9 equals 8 × (row − 1) + (column − 1). Row 2,
    // column 3, for example, gives 3 + 16 − 9 = 10.
    long number = static_cast<long>(event.column()) + paletteColumns * static_cast<long>(event.row()) - 9;
    // Only the sixteen colour cells name a colour; a larger palette's other
    // cells must not put an unknown colour number into the set.
    if (number >= 0 && number < IColor::numberOfStandardColors)
        m_dialog->OnSelected(static_cast<IColor::Color>(number));
    // The notification counts as handled even when the cell names no colour.
    return true;
}
