#pragma once
// What the user chose in the files-found-locally dialog, kept for the whole
// program run and shared by every browser: the next dialog starts from it.

#include "IString.h"

struct CFileFoundChoices {
    // The inbound directory of the settings until the first dialog is shown.
    IString targetDirectory;
    bool targetTaken = false;   // targetDirectory holds a value
    int updateFilesBbs = 1;
    int move = 0;
    int newDescription = 1;     // 1: the remote list's description, 0: keep the present one
};

extern CFileFoundChoices fileFoundChoices;
