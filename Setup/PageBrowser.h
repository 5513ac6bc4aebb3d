#pragma once
// CPageBrowser: the notebook page with the defaults of the file-list browser. It shows its
// template; its settings are not edited yet.

#include "SetupPage.h"

class CPageBrowser : public CSetupPage {
public:
    explicit CPageBrowser(INotebook* notebook);

    void WriteData() override {}
    void ReadData() override {}
};
