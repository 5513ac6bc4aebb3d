/*
 * Holds a copy of a font and shows the system font dialog on it with a fixed preview text, title,
 * position and style.
 */
#include "FontDlg.h"

#include "IFontDialog.h"

CFontDlg::CFontDlg(IWindow*, IFont& font) : IFrameWindow(frameId), m_font(font)
{
}

CFontDlg::~CFontDlg() = default;

void CFontDlg::OnOK()
{
    IFontDialog::Settings settings(&m_font);
    settings.setPreviewText("Quillon is COOL!").setTitle("Select a New Font").setPosition(IPoint(450, 2));
    IFontDialog dialog(desktopWindow(), this, settings, IFontDialog::applyButton | IFontDialog::vectorOnly);
}
