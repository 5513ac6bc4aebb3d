#pragma once
// The Presentation Manager message numbers, notification codes and command
// values that the windows of the system exchange. They keep their numbers, so
// user messages (from WM_USER on) never collide with the layer's own.

constexpr unsigned long WM_DESTROY = 0x0002;
constexpr unsigned long WM_SIZE = 0x0007;
constexpr unsigned long WM_ACTIVATE = 0x000D;
constexpr unsigned long WM_SETFOCUS = 0x000F;
constexpr unsigned long WM_COMMAND = 0x0020;
constexpr unsigned long WM_SYSCOMMAND = 0x0021;
constexpr unsigned long WM_HELP = 0x0022;
constexpr unsigned long WM_PAINT = 0x0023;
constexpr unsigned long WM_CLOSE = 0x0029;
constexpr unsigned long WM_CONTROL = 0x0030;
constexpr unsigned long WM_VSCROLL = 0x0031;
constexpr unsigned long WM_HSCROLL = 0x0032;
constexpr unsigned long WM_DRAWITEM = 0x0036;
constexpr unsigned long WM_MEASUREITEM = 0x0037;
constexpr unsigned long WM_BUTTON1DOWN = 0x0071;
constexpr unsigned long WM_BUTTON1UP = 0x0072;
constexpr unsigned long WM_BUTTON1DBLCLK = 0x0073;
constexpr unsigned long WM_BUTTON2DOWN = 0x0074;
constexpr unsigned long WM_BUTTON2UP = 0x0075;
constexpr unsigned long WM_BUTTON2DBLCLK = 0x0076;
constexpr unsigned long WM_BUTTON3DOWN = 0x0077;
constexpr unsigned long WM_BUTTON3UP = 0x0078;
constexpr unsigned long WM_BUTTON3DBLCLK = 0x0079;
constexpr unsigned long WM_CHAR = 0x007A;
constexpr unsigned long WM_BUTTON1CLICK = 0x0411;
constexpr unsigned long WM_BUTTON2CLICK = 0x0415;
constexpr unsigned long WM_BUTTON3CLICK = 0x0419;
constexpr unsigned long WM_USER = 0x1000;

// Reports of the help window to a window whose help it could not show.
constexpr unsigned long HM_ERROR = 0x022E;
constexpr unsigned long HM_HELPSUBITEM_NOT_FOUND = 0x022F;

// System commands (WM_SYSCOMMAND, parameter 1).
constexpr unsigned short SC_CLOSE = 0x8004;

// Where a command came from (WM_COMMAND, low half of parameter 2).
constexpr unsigned short CMDSRC_PUSHBUTTON = 1;
constexpr unsigned short CMDSRC_MENU = 2;
constexpr unsigned short CMDSRC_ACCELERATOR = 3;
constexpr unsigned short CMDSRC_OTHER = 0;

// Dialog results of the OK and Cancel buttons.
constexpr unsigned short DID_OK = 1;
constexpr unsigned short DID_CANCEL = 2;

// Control notifications (WM_CONTROL, high half of parameter 1).
constexpr unsigned short EN_SETFOCUS = 0x0001;
constexpr unsigned short EN_KILLFOCUS = 0x0002;
constexpr unsigned short EN_CHANGE = 0x0004;
constexpr unsigned short LN_SELECT = 1;
constexpr unsigned short LN_SETFOCUS = 2;
constexpr unsigned short LN_KILLFOCUS = 3;
constexpr unsigned short LN_ENTER = 5;
constexpr unsigned short CBN_EFCHANGE = 1;
constexpr unsigned short CBN_LBSELECT = 4;
constexpr unsigned short CBN_ENTER = 7;
constexpr unsigned short BN_CLICKED = 1;
constexpr unsigned short BN_DBLCLICKED = 2;
constexpr unsigned short SPBN_CHANGE = 0x20D;
constexpr unsigned short SPBN_SETFOCUS = 0x20E;
constexpr unsigned short SPBN_KILLFOCUS = 0x20F;
constexpr unsigned short MLN_SETFOCUS = 8;
constexpr unsigned short MLN_KILLFOCUS = 9;
