#include "UnwrittenSettingsText.h"

#include "Config.h"
#include "FileErrorText.h"

#include "IStringTable.h"

namespace {

constexpr unsigned long cannotWriteText = 5092;
constexpr unsigned long leftAloneText = 5140;

}  // namespace

IString UnwrittenSettingsText(const CConfig& settings)
{
    if (settings.ReadError() == 0)
        return UnwritableFileText(CConfig::FilePath(), settings.WriteError());
    return CConfig::FilePath() + "\n\n" + IStringTable::loadUserString(cannotWriteText) + "\n" +
           IStringTable::loadUserString(leftAloneText);
}
