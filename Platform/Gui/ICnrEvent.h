#pragma once
// ICnrEvent: a notification of a container control to the handlers attached
// to it (WM_CONTROL): the container's id in the low half of parameter 1, the
// notification code in the high half, and in parameter 2 what the code is
// about: the record, whether it gained or lost the cursor, the mouse
// position of a pop-up menu request (in the container's coordinates), the
// names of dropped files.

#include "IEvent.h"
#include "IPoint.h"
#include "IString.h"

#include <vector>

class IContainerControl;
class IContainerObject;

// Container notification codes, as the window system numbers them.
constexpr unsigned short CN_DROP = 4;
constexpr unsigned short CN_ENTER = 6;
constexpr unsigned short CN_EMPHASIS = 8;
constexpr unsigned short CN_HELP = 18;
constexpr unsigned short CN_CONTEXTMENU = 19;

class ICnrEvent : public IEvent {
public:
    struct Details {
        IContainerControl* container = nullptr;
        IContainerObject* object = nullptr;
        bool gainedCursor = false;
        IPoint position;
        std::vector<IString> fileNames;
    };

    explicit ICnrEvent(const IEvent& event) : IEvent(event) {}

    unsigned short notifyCode() const { return parameter1().number2(); }
    IContainerControl* container() const { return details().container; }
    // The record the notification is about; null for empty space.
    IContainerObject* object() const { return details().object; }
    // CN_EMPHASIS: true when the record gained the cursor, false when it lost it.
    bool gainedCursor() const { return details().gainedCursor; }
    // CN_CONTEXTMENU: where the mouse pointer was.
    const IPoint& position() const { return details().position; }
    // CN_DROP: the full names of the dropped files.
    const std::vector<IString>& fileNames() const { return details().fileNames; }

private:
    const Details& details() const { return *static_cast<const Details*>(parameter2().asPointer()); }
};
