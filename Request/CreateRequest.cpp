#include "CreateRequest.h"

#include "BinkleyRequest.h"
#include "Config.h"
#include "CrossPointRequest.h"
#include "DBridgeRequest.h"
#include "FrontDoorRequest.h"
#include "YuppieRequest.h"

#include <memory>

namespace {

// The writer for a mailer type of the settings: 0 FrontDoor, 1 InterMail,
// 2 BinkleyTerm, 3 McMail, 4 Yuppie!, 5 D'Bridge, 6 Xenia, 7 LoraBBS,
// 8 CrossPoint, 9 Cantaloup. An unknown type gets the plain base writer,
// which writes the log, TIC files and FILES.BBS entries only.
std::unique_ptr<CRequest> WriterFor(int mailer)
{
    switch (mailer) {
    case 0:
    case 1:
        return std::make_unique<CFrontDoorRequest>();
    case 5:
        return std::make_unique<CDBridgeRequest>();
    case 8:
        return std::make_unique<CCrossPointRequest>();
    case 2:
    case 3:
    case 6:
    case 7:
    case 9:
        return std::make_unique<CBinkleyRequest>();
    case 4:
        return std::make_unique<CYuppieRequest>();
    default:
        return std::make_unique<CRequest>();
    }
}

}  // namespace

int CreateRequest(ISortedMap<CRequestItem, IString>* items, const CAlias& alias, IString* missingSetting)
{
    std::unique_ptr<CRequest> writer = WriterFor(config.Mailer());
    const int result = writer->Create(items, alias);
    if (missingSetting)
        *missingSetting = writer->MissingSetting() ? writer->MissingSetting() : "";
    if (result && items)
        items->removeAll();
    return result;
}
