/*
 * Builds and runs a fresh QMessageBox for each show call. The style bits pick the icon and the
 * button set, and the owner's frame on the screen becomes the box's parent. The button the user
 * pressed is mapped back to a Response. The title set earlier is kept across calls.
 */
#include "IMessageBox.h"

#include "FocusReturn.h"
#include "IResourceLibrary.h"
#include "IWindow.h"
#include "TextConversion.h"
#include "WindowData.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {

// The low four style bits choose the buttons and the next four choose the icon; the two groups are
// read independently.
constexpr unsigned long buttonMask = 0x000F;
constexpr unsigned long iconMask = 0x00F0;

// The window a box of owner stands over and belongs to: owner's frame, or,
// while that is not on the screen yet (a dialog still being built), the first
// frame on the screen among those that opened it. Without one the box stands
// in the middle of the screen.
QWidget* FrameOnScreen(const IWindow* owner)
{
    QWidget* frame = owner && owner->widget() ? owner->widget()->window() : nullptr;
    // Example: a dialog still being built under a visible main window is hidden, so the walk moves
    // to the window of its owner's widget, or of its parent widget when it has no owner data, and
    // stops at the main window.
    while (frame && !frame->isVisible()) {
        const WindowData* data = WindowData::find(frame);
        const WindowData* opener = data ? data->owner() : nullptr;
        QWidget* next = opener ? opener->widget() : frame->parentWidget();
        frame = next ? next->window() : nullptr;
    }
    return frame;
}

}  // namespace

IMessageBox::IMessageBox(IWindow* owner) : m_owner(owner)
{
}

IMessageBox& IMessageBox::setTitle(const char* title)
{
    m_title = title;
    return *this;
}

IMessageBox& IMessageBox::setTitle(const IResourceId& titleId)
{
    m_title = titleId.resourceLibrary().loadString(titleId.id());
    return *this;
}

IMessageBox::Response IMessageBox::show(const IResourceId& textId, const Style& style)
{
    return show(textId.resourceLibrary().loadString(textId.id()), style);
}

IMessageBox::Response IMessageBox::show(const char* text, const Style& style)
{
    QWidget* ownerWidget = FrameOnScreen(m_owner);
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // With okCancelButton | warningIcon the bits are 0x0021. Masked with 0x00F0 they give 0x0020,
    // a warning icon; masked with 0x000F they give 0x0001, Ok and Cancel with Cancel on Escape.
    switch (style.bits() & iconMask) {
    case queryIcon.bits(): icon = QMessageBox::Question; break;
    case warningIcon.bits(): icon = QMessageBox::Warning; break;
    case informationIcon.bits(): icon = QMessageBox::Information; break;
    case errorIcon.bits(): icon = QMessageBox::Critical; break;
    default: break;
    }
    // Any other button bits, okButton included, give a single Ok button that Escape also presses.
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton escape = QMessageBox::Ok;
    switch (style.bits() & buttonMask) {
    case okCancelButton.bits():
        buttons = QMessageBox::Ok | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
        break;
    case yesNoButton.bits():
        buttons = QMessageBox::Yes | QMessageBox::No;
        escape = QMessageBox::No;
        break;
    default:
        break;
    }
    // The QPointer turns null if the box is destroyed while exec runs, and the delete below then
    // does nothing.
    QPointer<QMessageBox> box = new QMessageBox(icon, ToQString(m_title), ToQString(text), buttons, ownerWidget);
    // Plain text keeps markup characters in the message from being interpreted.
    box->setTextFormat(Qt::PlainText);
    box->setEscapeButton(escape);
    box->setWindowModality(Qt::ApplicationModal);
    FocusReturn focusReturn(box);
    int answer = box->exec();
    delete box;
    // exec returns the standard button that was pressed; any other value maps to unknown.
    switch (answer) {
    case QMessageBox::Ok: return ok;
    case QMessageBox::Cancel: return cancel;
    case QMessageBox::Yes: return yes;
    case QMessageBox::No: return no;
    default: return unknown;
    }
}
