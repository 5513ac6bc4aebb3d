/*
 * Picks the request writer that matches the configured mailer, runs it on the pending items for
 * one alias, and turns the writer's state after Create into the reason shown to the user.
 * RequestNotWrittenText then joins a fixed message and that reason.
 */
#include "CreateRequest.h"

#include "BinkleyRequest.h"
#include "Config.h"
#include "CrossPointRequest.h"
#include "DBridgeRequest.h"
#include "FileErrorText.h"
#include "FrontDoorRequest.h"
#include "IStringTable.h"
#include "YuppieRequest.h"

#include <memory>

namespace {

// Keys of user strings loaded through IStringTable::loadUserString.
constexpr unsigned long notWrittenText = 5028;
constexpr unsigned long missingDirectoryText = 5100;
constexpr unsigned long outputBusyText = 5106;

// The writer for a mailer of the settings. An unknown value gets the plain
// base writer, which writes the log, TIC files and FILES.BBS entries only.
std::unique_ptr<CRequest> WriterFor(int32_t mailer)
{
    // FrontDoor and InterMail share one writer, and five mailers share the Binkley writer.
    switch (mailer) {
    case CConfig::mailerFrontDoor:
    case CConfig::mailerInterMail:
        return std::make_unique<CFrontDoorRequest>();
    case CConfig::mailerDBridge:
        return std::make_unique<CDBridgeRequest>();
    case CConfig::mailerCrossPoint:
        return std::make_unique<CCrossPointRequest>();
    case CConfig::mailerBinkleyTerm:
    case CConfig::mailerMcMail:
    case CConfig::mailerXenia:
    case CConfig::mailerLoraBBS:
    case CConfig::mailerCantaloup:
        return std::make_unique<CBinkleyRequest>();
    case CConfig::mailerYuppie:
        return std::make_unique<CYuppieRequest>();
    default:
        return std::make_unique<CRequest>();
    }
}

}  // namespace

int CreateRequest(ISortedMap<CRequestItem, IString>* items, const CAlias& alias, IString* reason)
{
    std::unique_ptr<CRequest> writer = WriterFor(config.Mailer());
    const int result = writer->Create(items, alias);
    // The checks run in order: a missing setting wins over a busy output, and a failed file is
    // told only when Create returned 0.
    if (reason) {
        if (writer->MissingSetting())
            *reason = IStringTable::loadUserString(missingDirectoryText) + writer->MissingSetting();
        else if (writer->OutputBusy())
            *reason = IStringTable::loadUserString(outputBusyText);
        else if (!result && writer->FailedFile().length())
            *reason = UnwritableFileText(writer->FailedFile(), writer->FailedReason());
        else
            *reason = IString();
    }
    // Only a complete request empties the map; otherwise every item stays for a later attempt.
    if (result && items)
        items->removeAll();
    return result;
}

IString RequestNotWrittenText(const IString& reason)
{
    const IString text = IStringTable::loadUserString(notWrittenText);
    // An empty reason gives the message alone, with no trailing newline.
    return reason.length() ? text + "\n" + reason : text;
}
