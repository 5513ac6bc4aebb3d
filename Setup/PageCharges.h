#pragma once
// CPageCharges: the notebook page with the telephone tariffs and the tariff regions. It shows its
// template; its settings are not edited yet.

#include "SetupPage.h"

class CPageCharges : public CSetupPage {
public:
    explicit CPageCharges(INotebook* notebook);

    void WriteData() override {}
    void ReadData() override {}
};
