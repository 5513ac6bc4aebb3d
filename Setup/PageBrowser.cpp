#include "PageBrowser.h"

namespace {

constexpr unsigned long dialogId = 27;

}  // namespace

CPageBrowser::CPageBrowser(INotebook* notebook) : CSetupPage(dialogId, notebook, false, false)
{
    WriteData();
}
