#pragma once
// IKeyboardEvent: a key press (WM_CHAR): flags (KC_*) in the low half of
// parameter 1, the character in the low half of parameter 2 and the virtual
// key (VK_*) in its high half.

#include "IEvent.h"

constexpr unsigned short KC_CHAR = 0x0001;
constexpr unsigned short KC_VIRTUALKEY = 0x0002;
constexpr unsigned short KC_SHIFT = 0x0008;
constexpr unsigned short KC_CTRL = 0x0010;
constexpr unsigned short KC_ALT = 0x0020;

class IKeyboardEvent : public IEvent {
public:
    enum VirtualKey : unsigned short {
        backSpace = 0x05, tab = 0x06, backTab = 0x07, newLine = 0x08, esc = 0x0F, space = 0x10,
        pageUp = 0x11, pageDown = 0x12, end = 0x13, home = 0x14, left = 0x15, up = 0x16, right = 0x17,
        down = 0x18, insert = 0x1A, deleteKey = 0x1B, enter = 0x1E,
        f1 = 0x20, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
    };

    explicit IKeyboardEvent(const IEvent& event) : IEvent(event) {}

    bool isVirtual() const { return parameter1().number1() & KC_VIRTUALKEY; }
    VirtualKey virtualKey() const { return static_cast<VirtualKey>(parameter2().number2()); }
    bool isCharacter() const { return parameter1().number1() & KC_CHAR; }
    // The character in the system's code page.
    char character() const { return static_cast<char>(parameter2().number1()); }
    bool isShiftDown() const { return parameter1().number1() & KC_SHIFT; }
    bool isCtrlDown() const { return parameter1().number1() & KC_CTRL; }
    bool isAltDown() const { return parameter1().number1() & KC_ALT; }
};
