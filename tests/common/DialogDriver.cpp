/*
 * Answers and inspects the modal windows that code under test opens, while a test runs without a
 * display. Each driver registers itself in a process-wide list and polls every 5 ms. On each tick,
 * watch() looks at the active modal widget and records it as Seen. It then takes the front queued
 * answer when that answer is of the right kind, and applies it from a zero-delay timer. The static
 * helpers find a dialog's controls by id through WindowData and act on them as a user would.
 */
#include "DialogDriver.h"

#include "IFrameWindow.h"
#include "TextConversion.h"
#include "WindowData.h"
#include "WindowMessages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace {

// The drivers alive, the newest last.
std::vector<const DialogDriver*>& LivingDrivers()
{
    // A function-local static, built on first use, so it exists before the first driver registers;
    // its order is the order of construction.
    static std::vector<const DialogDriver*> drivers;
    return drivers;
}

}  // namespace

DialogDriver::DialogDriver()
{
    // Registered before the timer starts, so the first tick already sees this driver in the list.
    LivingDrivers().push_back(this);
    m_timer.setInterval(5);
    // QTimer fires only while the thread processes events, such as inside a modal window's own
    // loop or during processEvents().
    QObject::connect(&m_timer, &QTimer::timeout, [this] { watch(); });
    m_timer.start();
}

DialogDriver::~DialogDriver()
{
    std::vector<const DialogDriver*>& drivers = LivingDrivers();
    // Every driver pushed itself in its constructor, so find succeeds; drivers may be destroyed in
    // any order.
    drivers.erase(std::find(drivers.begin(), drivers.end(), this));
}

bool DialogDriver::handled(const QWidget* window) const
{
    // A QPointer turns null once its widget is deleted, so entries for closed windows stop
    // matching, though m_handled never shrinks.
    return std::any_of(m_handled.begin(), m_handled.end(), [window](const QPointer<QWidget>& w) { return w == window; });
}

DialogDriver& DialogDriver::answerMessageBox(IMessageBox::Response response)
{
    m_answers.push_back(Answer{true, response, {}});
    return *this;
}

DialogDriver& DialogDriver::answerDialog(std::function<void(IFrameWindow&)> answer)
{
    m_answers.push_back(Answer{false, IMessageBox::unknown, std::move(answer)});
    return *this;
}

DialogDriver& DialogDriver::letRun(unsigned long dialogId)
{
    m_letRun.insert(dialogId);
    return *this;
}

size_t DialogDriver::unexpected() const
{
    // Counts message boxes met while the front answer was missing or meant for a dialog, and
    // dialogs cancelled by default.
    return static_cast<size_t>(std::count_if(m_seen.begin(), m_seen.end(), [](const Seen& s) { return !s.expected; }));
}

void DialogDriver::watch()
{
    const std::vector<const DialogDriver*>& drivers = LivingDrivers();
    // The list holds this driver, so back() is never taken on an empty list.
    if (drivers.back() != this)
        return;
    QWidget* modal = QApplication::activeModalWidget();
    // The active modal widget may not be shown yet, or may be closing; it is picked up on a later
    // tick.
    if (!modal || !modal->isVisible())
        return;
    // Checks every driver's list. This skips a window an older driver took and keeps this driver
    // from answering its own window twice while the deferred answer waits.
    if (std::any_of(drivers.begin(), drivers.end(), [modal](const DialogDriver* d) { return d->handled(modal); }))
        return;
    m_handled.emplace_back(modal);
    // Answers run from a timer of their own: one that opens another modal
    // window blocks there, and this watch must go on meanwhile.
    QPointer<QWidget> target(modal);

    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        Seen seen{true, 0, FromQString(box->windowTitle()), FromQString(box->text()), false};
        QMessageBox::StandardButton button = QMessageBox::NoButton;
        // Only an answer meant for a message box is taken. A dialog answer at the front stays
        // queued for the next dialog, and the box counts as unexpected.
        if (!m_answers.empty() && m_answers.front().forMessageBox) {
            seen.expected = true;
            switch (m_answers.front().response) {
            case IMessageBox::ok: button = QMessageBox::Ok; break;
            case IMessageBox::cancel: button = QMessageBox::Cancel; break;
            case IMessageBox::yes: button = QMessageBox::Yes; break;
            case IMessageBox::no: button = QMessageBox::No; break;
            // Any other response leaves NoButton, so the escape button is pressed.
            default: break;
            }
            m_answers.pop_front();
        }
        m_seen.push_back(seen);
        QTimer::singleShot(0, [target, button] {
            auto* box = qobject_cast<QMessageBox*>(target.data());
            if (!box)
                return;
            // button() gives null when the box lacks that standard button, and the escape button
            // is used instead. When neither exists nothing is clicked, and the box is not tried
            // again.
            QAbstractButton* chosen = button != QMessageBox::NoButton ? box->button(button) : nullptr;
            if (!chosen)
                chosen = box->escapeButton();
            if (chosen)
                chosen->click();
        });
        return;
    }

    WindowData* data = WindowData::find(modal);
    // Modal widgets without a frame wrapper are left alone, yet stay in m_handled and are not
    // recorded.
    auto* frame = data ? dynamic_cast<IFrameWindow*>(data->primaryWrapper()) : nullptr;
    if (!frame)
        return;
    Seen seen{false, frame->id(), frame->text(), IString(), false};
    // Recorded as expected but given no answer; the window is left to close itself.
    if (m_letRun.count(frame->id())) {
        seen.expected = true;
        m_seen.push_back(seen);
        return;
    }
    // Without a matching answer, a dialog is cancelled as its own Cancel would.
    std::function<void(IFrameWindow&)> answer = [](IFrameWindow& dialog) { dialog.dismiss(DID_CANCEL); };
    if (!m_answers.empty() && !m_answers.front().forMessageBox) {
        seen.expected = true;
        answer = std::move(m_answers.front().dialog);
        m_answers.pop_front();
    }
    m_seen.push_back(seen);
    QTimer::singleShot(0, [target, answer] {
        // The frame is looked up again because the window may have closed before the timer fired.
        WindowData* data = target ? WindowData::find(target.data()) : nullptr;
        if (auto* frame = data ? dynamic_cast<IFrameWindow*>(data->primaryWrapper()) : nullptr)
            answer(*frame);
    });
}

QWidget* DialogDriver::control(const IWindow& dialog, unsigned long id)
{
    QWidget* widget = WindowData::childWithId(dialog.widget(), id);
    if (!widget)
        throw std::runtime_error("no control " + std::to_string(id));
    return widget;
}

void DialogDriver::setText(const IWindow& dialog, unsigned long id, const char* text)
{
    QWidget* widget = control(dialog, id);
    WindowData* data = WindowData::of(widget);
    IWindow* window = data->primaryWrapper();
    // The primary wrapper, when there is one, takes the text, so its own handling runs; otherwise
    // a temporary wrapper on the handle does.
    if (window) {
        window->setText(text);
        return;
    }
    IWindow wrapper(data->handle());
    wrapper.setText(text);
}

IString DialogDriver::text(const IWindow& dialog, unsigned long id)
{
    IWindow wrapper(WindowData::of(control(dialog, id))->handle());
    return wrapper.text();
}

void DialogDriver::setChecked(const IWindow& dialog, unsigned long id, bool checked)
{
    auto* button = qobject_cast<QAbstractButton*>(control(dialog, id));
    if (!button)
        throw std::runtime_error("control " + std::to_string(id) + " is no button");
    // Clicking only on a change makes the control emit its signals as a user's click does, and
    // keeps an already set control from flipping back.
    if (button->isChecked() != checked)
        button->click();
}

bool DialogDriver::isChecked(const IWindow& dialog, unsigned long id)
{
    auto* button = qobject_cast<QAbstractButton*>(control(dialog, id));
    // A control that is not a button reads as unchecked instead of throwing, unlike setChecked.
    return button && button->isChecked();
}

void DialogDriver::selectItem(const IWindow& dialog, unsigned long id, int index)
{
    QWidget* widget = control(dialog, id);
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        // In a multi-selection list, ClearAndSelect would drop the other picks. Toggle flips just
        // this row, so picking a selected row deselects it.
        list->setCurrentRow(index, list->selectionMode() == QAbstractItemView::MultiSelection
                                       ? QItemSelectionModel::Toggle
                                       : QItemSelectionModel::ClearAndSelect);
        return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        combo->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, the signal a user's pick gives, so it is
        // emitted by hand and fires even when the index was already current.
        emit combo->activated(index);
        return;
    }
    throw std::runtime_error("control " + std::to_string(id) + " has no items");
}

void DialogDriver::press(const IWindow& dialog, unsigned long id)
{
    auto* button = qobject_cast<QPushButton*>(control(dialog, id));
    if (!button)
        throw std::runtime_error("control " + std::to_string(id) + " is no push button");
    button->click();
}

void DialogDriver::command(const IWindow& frame, unsigned long commandId)
{
    // A frame with no WindowData is silently ignored.
    if (WindowData* data = WindowData::find(frame.handle()))
        data->issueCommand(commandId, CMDSRC_ACCELERATOR);
}

void DialogDriver::processEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // Deferred deletions are sent separately because processEvents alone does not carry them out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void DialogDriver::savePicture(const IWindow& window, const char* name)
{
    // Nothing is reported when the picture cannot be saved.
    if (const char* dir = std::getenv("VESK_SCREENSHOT_DIR"))
        window.widget()->grab().save(QString("%1/%2.png").arg(dir, name));
}
