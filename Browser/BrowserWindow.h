#pragma once
// CBrowserWindow: the frame window of one open file list. Its client is the
// view (CBrowser), which reports to it through the messages below.

#include "INotificationEvent.h"

class CBrowserWindow {
public:
    // The view changed the alias: parameter 1 the CAlias*. Sent.
    static constexpr unsigned long aliasChangedId = 0x1002;
    // A status field: parameter 1 the kind (below), parameter 2 the value.
    // Posted, or sent when the value is a text that lives only during the call.
    static constexpr unsigned long statusFieldId = 0x1004;
    // A fuel bar: parameter 1 the bar (low half) and the operation (high
    // half), parameter 2 the number. Posted.
    static constexpr unsigned long fuelBarId = 0x1011;

    // Kinds of statusFieldId.
    static constexpr int lineField = 0;       // the cursor's line number, from 1
    static constexpr int areaTitleField = 1;  // a text: the area title
    static constexpr int percentField = 3;    // the percent indexed
    static constexpr int fileSizeField = 4;   // the size of the list file

    // Bars and operations of fuelBarId.
    static constexpr unsigned short countBar = 0;
    static constexpr unsigned short sizeBar = 1;
    static constexpr unsigned short setLimit = 0;
    static constexpr unsigned short setValue = 1;
};
