#include "PageCharges.h"

namespace {

constexpr unsigned long dialogId = 28;

}  // namespace

CPageCharges::CPageCharges(INotebook* notebook) : CSetupPage(dialogId, notebook, true, false)
{
    WriteData();
}
