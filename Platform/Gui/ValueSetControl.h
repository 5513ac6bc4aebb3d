#pragma once
// The value set control of the window system (window class WC_VALUESET): a
// grid of cells, each holding a bitmap, an icon, a text or a colour, of which
// one may be selected. Rows and columns count from 1, row 1 at the top and
// column 1 at the left (at the right with VS_RIGHTTOLEFT).
//
// Code talks to the control through window messages: a message that addresses
// a cell carries MPFROM2SHORT(row, column) as parameter 1. The control tells
// its owner what the user did through WM_CONTROL: its id in the low half of
// parameter 1, a VN_ code in the high half, and the row (low half) and column
// (high half) of the cell concerned in parameter 2.
//
// The kind of a cell is carried by its attributes: the first of VIA_BITMAP,
// VIA_ICON, VIA_TEXT, VIA_RGB and VIA_COLORINDEX that it has decides how
// VM_SETITEM reads its parameter 2 and what VM_QUERYITEM answers; a cell with
// none of them is empty.

#include "IRectangle.h"
#include "IString.h"
#include "IWindowHandle.h"

#include <cstdint>

class IWindow;

constexpr const char* WC_VALUESET = "#39";

// Window styles.
constexpr unsigned long VS_BORDER = 0x0020;
constexpr unsigned long VS_ITEMBORDER = 0x0040;
constexpr unsigned long VS_SCALEBITMAPS = 0x0080;
constexpr unsigned long VS_RIGHTTOLEFT = 0x0100;
constexpr unsigned long VS_OWNERDRAW = 0x0200;
constexpr unsigned long WS_VISIBLE = 0x80000000;

// Messages. A false (0) answer of the setters and of VM_SELECTITEM, and
// VSERR_INVALID_PARAMETERS from the queries, mean that the cell or the values
// were outside what the control holds.
constexpr unsigned long WM_QUERYWINDOWPARAMS = 0x0009;  // parameter 1: WNDPARAMS*
constexpr unsigned long WM_SETWINDOWPARAMS = 0x000A;    // parameter 1: WNDPARAMS*
constexpr unsigned long VM_QUERYITEM = 0x0375;          // parameter 2: VSTEXT* for a text cell
constexpr unsigned long VM_QUERYITEMATTR = 0x0376;      // answers the attribute word
constexpr unsigned long VM_QUERYMETRICS = 0x0377;       // parameter 1: VMA_*; answers MRFROM2SHORT(cx, cy)
constexpr unsigned long VM_QUERYSELECTEDITEM = 0x0378;  // answers MRFROM2SHORT(row, column); 0 for none
constexpr unsigned long VM_SELECTITEM = 0x0379;
constexpr unsigned long VM_SETITEM = 0x037A;      // parameter 2: handle, text address, RGB or colour index
constexpr unsigned long VM_SETITEMATTR = 0x037B;  // parameter 2: MPFROM2SHORT(attributes, set)
constexpr unsigned long VM_SETMETRICS = 0x037C;   // parameter 1: VMA_*; parameter 2: MPFROM2SHORT(cx, cy)

constexpr long VSERR_INVALID_PARAMETERS = -1;

// Item attributes.
constexpr unsigned short VIA_BITMAP = 0x0001;
constexpr unsigned short VIA_ICON = 0x0002;
constexpr unsigned short VIA_TEXT = 0x0004;
constexpr unsigned short VIA_RGB = 0x0008;
constexpr unsigned short VIA_COLORINDEX = 0x0010;
constexpr unsigned short VIA_OWNERDRAW = 0x0020;
constexpr unsigned short VIA_DISABLED = 0x0040;
constexpr unsigned short VIA_DRAGGABLE = 0x0080;
constexpr unsigned short VIA_DROPONABLE = 0x0100;

// Metric selectors.
constexpr unsigned long VMA_ITEMSIZE = 0x0001;
constexpr unsigned long VMA_ITEMSPACING = 0x0002;

// Notification codes.
constexpr unsigned short VN_SELECT = 120;
constexpr unsigned short VN_ENTER = 121;
constexpr unsigned short VN_DRAGLEAVE = 122;
constexpr unsigned short VN_DRAGOVER = 123;
constexpr unsigned short VN_DROP = 124;
constexpr unsigned short VN_DROPHELP = 125;
constexpr unsigned short VN_INITDRAG = 126;
constexpr unsigned short VN_SETFOCUS = 127;
constexpr unsigned short VN_KILLFOCUS = 128;
constexpr unsigned short VN_HELP = 129;

// The control data of a value set (VSCDATA), 8 bytes in little-endian order:
// its own size (32-bit), the number of rows (16-bit), the number of columns
// (16-bit).
constexpr unsigned long VSCDATA_SIZE = 8;

// What WM_QUERYWINDOWPARAMS and WM_SETWINDOWPARAMS read or fill; the value set
// answers for its control data only.
constexpr unsigned long WPM_CTLDATA = 0x0010;

struct WNDPARAMS {
    unsigned long fsStatus = 0;
    unsigned long cchText = 0;
    char* pszText = nullptr;
    unsigned long cbPresParams = 0;
    void* pPresParams = nullptr;
    unsigned long cbCtlData = 0;
    void* pCtlData = nullptr;
};

// The text of a cell: VM_QUERYITEM copies at most ulBufLen - 1 bytes and a
// NUL into pszItemText and answers the length of the whole text.
struct VSTEXT {
    char* pszItemText = nullptr;
    unsigned long ulBufLen = 0;
};

// Creates a value set window in parent (the desktop when null), reporting to
// owner, placed in rect (the parent's coordinates), with a style word and the
// control data; 0 when the control data are not a VSCDATA of 8 bytes.
IWindowHandle CreateValueSetWindow(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect,
                                   unsigned long style, const IString& controlData);

