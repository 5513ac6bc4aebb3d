#pragma once
// IFlyOverHelpHandler: fly-over help for the controls of the windows it
// handles (a tool bar). While the mouse pointer rests on a control with id n,
// the fly text shows resource string n plus the fly-text offset (0 unless
// set) beside it after a short delay, and the long-text window at once shows
// string n plus the long-text offset. When the pointer leaves, the fly text
// hides and the long-text window shows the default text. Strings come from
// the user resource library; a missing string is an empty text, which the
// fly text does not show.

#include "IHandler.h"

#include "IString.h"
#include "IWindowHandle.h"

#include <memory>

class IFlyText;
class IWindow;
class FlyOverWatcher;

class IFlyOverHelpHandler : public IHandler {
public:
    // longTextWindow is any window that shows its text (an information area, a
    // static text); either window may be null. The delay is in milliseconds.
    explicit IFlyOverHelpHandler(IFlyText* flyText = nullptr, IWindow* longTextWindow = nullptr,
                                 unsigned long initialDelay = 500);
    ~IFlyOverHelpHandler() override;

    IFlyOverHelpHandler& setFlyText(IFlyText* flyText);
    IFlyOverHelpHandler& setLongTextWindow(IWindow* window);
    IFlyOverHelpHandler& setFlyTextStringTableOffset(long offset);
    IFlyOverHelpHandler& setLongStringTableOffset(long offset);
    IFlyOverHelpHandler& setDefaultText(const char* text);
    IFlyOverHelpHandler& setInitialDelay(unsigned long milliseconds);

    IHandler& handleEventsFor(IWindow* window) override;
    IHandler& stopHandlingEventsFor(IWindow* window) override;

protected:
    bool dispatchHandlerEvent(IEvent& event) override;

private:
    friend class FlyOverWatcher;
    // The pointer came onto the control with this id, or left it.
    void pointerEntered(class QWidget* control, unsigned long controlId);
    void pointerLeft();
    void showFlyText();
    void hideFlyText();
    static void show(const IWindowHandle& window, const char* text);

    std::unique_ptr<FlyOverWatcher> m_watcher;
    // Kept by handle: either window may go before the handler.
    IWindowHandle m_flyText;
    IWindowHandle m_longTextWindow;
    unsigned long m_controlId = 0;
    long m_flyTextOffset = 0;
    long m_longTextOffset = 0;
    IString m_defaultText;
};
