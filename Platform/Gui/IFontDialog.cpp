#include "IFontDialog.h"

#include "FocusReturn.h"
#include "TextConversion.h"
#include "WindowData.h"

#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The line that previews the chosen font: the one text field of the dialog's
// sample box.
QLineEdit* previewLine(QFontDialog* dialog)
{
    for (QGroupBox* box : dialog->findChildren<QGroupBox*>()) {
        if (auto* line = box->findChild<QLineEdit*>())
            return line;
    }
    return nullptr;
}

}  // namespace

IFontDialog::Settings::Settings(IFont* font) : m_font(font)
{
}

IFontDialog::Settings& IFontDialog::Settings::setTitle(const char* title)
{
    m_title = title;
    return *this;
}

IFontDialog::Settings& IFontDialog::Settings::setPreviewText(const char* text)
{
    m_previewText = text;
    return *this;
}

IFontDialog::Settings& IFontDialog::Settings::setPosition(const IPoint& position)
{
    m_position = position;
    return *this;
}

IFontDialog::IFontDialog(IWindow* parent, IWindow* owner, Settings& settings, const Style& style)
{
    // A dialog on the desktop stays above the window that owns it.
    QWidget* above = owner && owner->widget() ? owner->widget()->window() : nullptr;
    if (parent && parent != desktopWindow() && parent->widget())
        above = parent->widget()->window();
    auto* dialog = new QFontDialog(above);
    dialog->setOption(QFontDialog::DontUseNativeDialog);
    dialog->setOption(QFontDialog::ScalableFonts, style.has(vectorOnly));
    dialog->setCurrentFont(settings.font()->qFont());
    if (settings.title().length() != 0)
        dialog->setWindowTitle(ToQString(settings.title()));
    if (QLineEdit* preview = previewLine(dialog); preview && settings.previewText().length() != 0)
        preview->setText(ToQString(settings.previewText()));
    IFont* font = settings.font();
    if (style.has(applyButton)) {
        if (auto* buttons = dialog->findChild<QDialogButtonBox*>()) {
            QPushButton* apply = buttons->addButton(QDialogButtonBox::Apply);
            QObject::connect(apply, &QPushButton::clicked, dialog,
                             [dialog, font] { *font = IFont::fromQFont(dialog->currentFont()); });
        }
    }
    bind(dialog, true);
    if (owner)
        WindowData::of(dialog)->setOwner(WindowData::find(owner->handle()));
    dialog->adjustSize();
    // The position is that of the frame's lower left corner: the frame is
    // known once the system has the window.
    dialog->winId();
    moveTo(settings.position());
    FocusReturn focusReturn(dialog);
    m_pressedOK = dialog->exec() == QDialog::Accepted;
    if (m_pressedOK)
        *font = IFont::fromQFont(dialog->selectedFont());
}

IFontDialog::~IFontDialog() = default;
