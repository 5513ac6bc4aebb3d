#pragma once
// CPageTicAreas: the notebook page with the TIC areas. It shows its
// template; its settings are not edited yet.

#include "SetupPage.h"

class CPageTicAreas : public CSetupPage {
public:
    explicit CPageTicAreas(INotebook* notebook);

    void WriteData() override {}
    void ReadData() override {}
};
