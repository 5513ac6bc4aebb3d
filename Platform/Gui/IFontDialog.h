#pragma once
// IFontDialog: the system's dialog for choosing a font, shown modally while it
// is built. It opens on the font bound to its settings; OK stores the chosen
// font there, Cancel leaves it. With applyButton an Apply button stores the
// choice at once and keeps the dialog open. With vectorOnly it offers outline
// (scalable) fonts only.

#include "IBitStyle.h"
#include "IFont.h"
#include "IWindow.h"

#include "IPoint.h"
#include "IString.h"

class IFontDialog : public IWindow {
public:
    using Style = IBitStyle<struct FontDialogStyleTag>;
    static constexpr Style noStyle{0x0000};
    static constexpr Style applyButton{0x0010};  // FNTS_APPLYBUTTON
    static constexpr Style vectorOnly{0x0200};   // FNTS_VECTORONLY

    class Settings {
    public:
        // Binds the settings to a font, which must outlive the dialog.
        explicit Settings(IFont* font);

        Settings& setTitle(const char* title);
        Settings& setPreviewText(const char* text);
        // The lower left corner of the dialog in its parent (the desktop).
        Settings& setPosition(const IPoint& position);

        IFont* font() const { return m_font; }
        const IString& title() const { return m_title; }
        const IString& previewText() const { return m_previewText; }
        const IPoint& position() const { return m_position; }

    private:
        IFont* m_font;
        IString m_title;
        IString m_previewText;
        IPoint m_position;
    };

    // Shows the dialog above owner and returns when the user has closed it.
    IFontDialog(IWindow* parent, IWindow* owner, Settings& settings, const Style& style = noStyle);
    ~IFontDialog() override;

    bool pressedOK() const { return m_pressedOK; }

private:
    bool m_pressedOK = false;
};
