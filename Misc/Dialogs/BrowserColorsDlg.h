#pragma once
// CBrowserColorsDlg: the modal dialog (template 45) in which the user edits a
// browser colour set. Six of its eight pairs have two element buttons each,
// one for the foreground and one for the background colour; the palette (a
// value set of two rows of eight standard colours) shows and changes the
// colour of the element chosen last, and a sample field per pair shows the
// pair as the browser paints it. Only the element buttons change the current
// element; a palette pick changes only its colour. The dialog edits a copy:
// OK (result 1) writes it into the caller's set, Cancel or closing (result 2)
// leaves that set alone. Hilit and HilitCsr have no buttons; only Default
// changes them. Help shows its panel in the help window of the owner.

#include "BrowserColors.h"
#include "ValueSet.h"
#include "ValueSetHandler.h"

#include "ICommandHandler.h"
#include "IFrameWindow.h"
#include "IHandler.h"
#include "IRadioButton.h"
#include "ISelectHandler.h"
#include "IStaticText.h"

#include <cstdint>
#include <memory>
#include <vector>

class CBrowserColorsDlg : public IFrameWindow {
public:
    static constexpr unsigned long dialogId = 45;
    static constexpr unsigned long paletteId = 340;
    static constexpr unsigned long defaultId = 356;
    static constexpr unsigned long helpPanelId = 10045;

    // unused is kept without effect (callers pass 0).
    CBrowserColorsDlg(CBrowserColors* colors, IWindow* owner, int unused);
    ~CBrowserColorsDlg() override;

    // Starts on the Text foreground and paints the samples from the working set.
    void WriteData();
    // Selects the palette cell of a colour number.
    void SetColor(short color);
    // An element button was chosen: it becomes the current element and the
    // palette shows its colour; other controls change nothing. Answers false,
    // so processing goes on.
    bool OnSelect(IControlEvent& event);
    // A palette colour was picked for the current element.
    void OnSelected(IColor::Color color);
    void OnOK();
    void OnCancel();
    // All eight pairs back to their defaults, in the working set only.
    void OnDefault();

private:
    class HelpHandler : public IHandler {
    public:
        explicit HelpHandler(CBrowserColorsDlg* dialog) : m_dialog(dialog) {}

    protected:
        bool dispatchHandlerEvent(IEvent& event) override;

    private:
        CBrowserColorsDlg* m_dialog;
    };
    class CommandHandler : public ICommandHandler {
    public:
        explicit CommandHandler(CBrowserColorsDlg* dialog) : m_dialog(dialog) {}

    protected:
        bool command(ICommandEvent& event) override;

    private:
        CBrowserColorsDlg* m_dialog;
    };
    class SelectHandler : public ISelectHandler {
    public:
        explicit SelectHandler(CBrowserColorsDlg* dialog) : m_dialog(dialog) {}

    protected:
        bool selected(IControlEvent& event) override;

    private:
        CBrowserColorsDlg* m_dialog;
    };
    class PaletteHandler : public CValueSetHandler {
    public:
        explicit PaletteHandler(CBrowserColorsDlg* dialog) : m_dialog(dialog) {}

    protected:
        bool selected(CValueSetEvent& event) override;

    private:
        CBrowserColorsDlg* m_dialog;
    };

    IStaticText& sampleOf(unsigned long sampleId);
    void paintSample(unsigned long sampleId, const CBrowserColors::Pair& pair);

    HelpHandler m_helpHandler;
    CommandHandler m_commandHandler;
    SelectHandler m_selectHandler;
    PaletteHandler m_paletteHandler;
    CValueSet m_palette;
    std::vector<std::unique_ptr<IRadioButton>> m_buttons;
    std::vector<std::unique_ptr<IStaticText>> m_samples;
    CBrowserColors* m_callerColors;
    CBrowserColors m_colors;
    uint16_t m_element = 0;
    int m_unused;
};
