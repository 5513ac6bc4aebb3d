#pragma once
// CSetupNotebook: the notebook that fills the settings dialog: nine pages, in
// this order user, mailer, addresses, paths, unpackers, phone charges, TIC
// areas, browser and options, each filled from config when it is built. It
// owns its pages.

#include "INotebook.h"

#include <memory>
#include <vector>

class CSetupPage;
class IFrameWindow;

class CSetupNotebook : public INotebook {
public:
    explicit CSetupNotebook(IFrameWindow* dialog);
    ~CSetupNotebook() override;

private:
    std::vector<std::unique_ptr<CSetupPage>> m_pages;
};
