#include "PageTicAreas.h"

namespace {

constexpr unsigned long dialogId = 35;

}  // namespace

CPageTicAreas::CPageTicAreas(INotebook* notebook) : CSetupPage(dialogId, notebook, true, false)
{
    WriteData();
}
