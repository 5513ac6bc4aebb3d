/*
 * Builds the notebook that fills the settings dialog. The constructor creates each page and adds
 * it as the last page with its tab text, so the tab order is the order of the add calls below. It
 * keeps each page in m_pages so the pages outlive the notebook's pointers to them. The tab size is
 * set only after every page is in place.
 */
#include "SetupNotebook.h"

#include "IFrameWindow.h"
#include "PageAddr.h"
#include "PageArcer.h"
#include "PageBrowser.h"
#include "PageCharges.h"
#include "PageMisc.h"
#include "PagePaths1.h"
#include "PageSystem.h"
#include "PageTicAreas.h"
#include "PageUser.h"

namespace {

constexpr unsigned long notebookId = 24;
constexpr long tabWidth = 124;
constexpr long tabHeight = 30;

constexpr unsigned long userTab = 5031;
constexpr unsigned long mailerTab = 5051;
constexpr unsigned long addressesTab = 5032;
constexpr unsigned long pathsTab = 5033;
constexpr unsigned long unpackersTab = 5035;
constexpr unsigned long chargesTab = 5036;
constexpr unsigned long ticAreasTab = 5037;
constexpr unsigned long optionsTab = 5038;

}  // namespace

CSetupNotebook::CSetupNotebook(IFrameWindow* dialog)
    : INotebook(notebookId, dialog, dialog, IRectangle(),
                tabTextCenter | tabbedDialog | majorTabRight | backPagesBottomRight)
{
    // The notebook gets only a raw pointer, and the vector takes ownership. addLastPage must run
    // before the move, because page.get() gives null once the unique_ptr has been moved into the
    // vector.
    auto add = [this](std::unique_ptr<CSetupPage> page, const PageSettings& settings) {
        addLastPage(settings, page.get());
        m_pages.push_back(std::move(page));
    };
    add(std::make_unique<CPageUser>(this), PageSettings().setTabText(IResourceId(userTab)));
    add(std::make_unique<CPageSystem>(this), PageSettings().setTabText(IResourceId(mailerTab)));
    add(std::make_unique<CPageAddr>(this), PageSettings().setTabText(IResourceId(addressesTab)));
    add(std::make_unique<CPagePaths1>(this), PageSettings().setTabText(IResourceId(pathsTab)));
    add(std::make_unique<CPageArcer>(this), PageSettings().setTabText(IResourceId(unpackersTab)));
    add(std::make_unique<CPageCharges>(this), PageSettings().setTabText(IResourceId(chargesTab)));
    add(std::make_unique<CPageTicAreas>(this), PageSettings().setTabText(IResourceId(ticAreasTab)));
    // This tab's text is a literal string, while every other tab loads its text from a resource
    // number.
    add(std::make_unique<CPageBrowser>(this), PageSettings().setTabText("Browser"));
    add(std::make_unique<CPageMisc>(this), PageSettings().setTabText(IResourceId(optionsTab)));
    setMajorTabSize(ISize(tabWidth, tabHeight));
}

// Defined here, where CSetupPage is a complete type, because destroying the unique_ptrs needs it
// and the header only declares the class.
CSetupNotebook::~CSetupNotebook() = default;
