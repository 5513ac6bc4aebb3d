#pragma once
// DialogDriver: drives the system's windows in tests without a display. It
// sets and reads the controls of a dialog by id, issues commands, and answers
// the modal dialogs and message boxes that appear while the code under test
// runs, in the order they appear, recording what each one showed. A modal
// window for which no answer is queued is recorded as unexpected and
// cancelled, so a test never hangs on it. Where several drivers live at once
// (one per step of a test), only the newest watches: a window is answered and
// recorded by it alone, never by whichever driver's timer happened to come
// first, and one that a driver has taken is left to it by all the others.

#include "IMessageBox.h"
#include "IString.h"

#include <QPointer>
#include <QTimer>

#include <deque>
#include <set>
#include <functional>
#include <vector>

class IFrameWindow;
class IWindow;
class QWidget;

class DialogDriver {
public:
    struct Seen {
        bool isMessageBox;
        unsigned long id;  // the dialog's id; 0 for a message box
        IString title;
        IString text;      // a message box's text
        bool expected;
    };

    DialogDriver();
    ~DialogDriver();
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    // Answers for the modal windows still to come, in order.
    DialogDriver& answerMessageBox(IMessageBox::Response response);
    DialogDriver& answerDialog(std::function<void(IFrameWindow&)> answer);
    // Dialogs of this id (progress windows that end by themselves, maybe before
    // the driver sees them) are left alone and take no answer from the queue.
    DialogDriver& letRun(unsigned long dialogId);
    const std::vector<Seen>& seen() const { return m_seen; }
    size_t pendingAnswers() const { return m_answers.size(); }
    size_t unexpected() const;

    // Controls of a dialog by id; each throws std::runtime_error for an id the
    // dialog does not hold. Texts are code-page text, as the system keeps them.
    static QWidget* control(const IWindow& dialog, unsigned long id);
    static void setText(const IWindow& dialog, unsigned long id, const char* text);
    static IString text(const IWindow& dialog, unsigned long id);
    static void setChecked(const IWindow& dialog, unsigned long id, bool checked = true);
    static bool isChecked(const IWindow& dialog, unsigned long id);
    // Picks an item of a list box or combo box as the user would.
    static void selectItem(const IWindow& dialog, unsigned long id, int index);
    // Clicks a push button, which issues its command.
    static void press(const IWindow& dialog, unsigned long id);
    // Issues a command as a menu item or accelerator does.
    static void command(const IWindow& frame, unsigned long commandId);

    // Delivers the posted messages and deletes the windows destroyed so far.
    static void processEvents();

    // Writes the window as the screen shows it to $VESK_SCREENSHOT_DIR/name.png
    // when that is set, for a look by eye; nothing otherwise.
    static void savePicture(const IWindow& window, const char* name);

private:
    void watch();
    bool handled(const QWidget* window) const;

    struct Answer {
        bool forMessageBox;
        IMessageBox::Response response;
        std::function<void(IFrameWindow&)> dialog;
    };
    std::deque<Answer> m_answers;
    std::vector<Seen> m_seen;
    std::set<unsigned long> m_letRun;
    std::vector<QPointer<QWidget>> m_handled;
    QTimer m_timer;
};
