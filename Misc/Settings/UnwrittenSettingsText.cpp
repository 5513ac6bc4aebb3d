/*
 * Builds the message that the settings could not be saved.
 */
#include "UnwrittenSettingsText.h"

#include "Config.h"
#include "FileErrorText.h"

#include "IStringTable.h"

namespace {

constexpr unsigned long leftAloneText = 5140;

}  // namespace

IString UnwrittenSettingsText(const CConfig& settings)
{
    // With no read error, the write error explains the failure; otherwise the string-table text
    // for leftAloneText does.
    if (settings.ReadError() == 0)
        return UnwritableFileText(CConfig::FilePath(), settings.WriteError());
    return UnwritableFileText(CConfig::FilePath(), IStringTable::loadUserString(leftAloneText));
}
