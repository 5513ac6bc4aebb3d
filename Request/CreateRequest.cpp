#include "CreateRequest.h"

#include "BinkleyRequest.h"
#include "Config.h"
#include "YuppieRequest.h"

#include <memory>

namespace {

// The writer for a mailer type of the settings: 2 BinkleyTerm, 3 McMail,
// 4 Yuppie!, 6 Xenia, 7 LoraBBS, 9 Cantaloup. An unknown type gets the plain
// base writer, which writes the log, TIC files and FILES.BBS entries only.
// Null for a mailer whose writer this library does not have yet (0 FrontDoor,
// 1 InterMail, 5 D'Bridge, 8 CrossPoint), so that its requests fail instead
// of being lost.
std::unique_ptr<CRequest> WriterFor(int mailer)
{
    switch (mailer) {
    case 0:
    case 1:
    case 5:
    case 8:
        return nullptr;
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

int CreateRequest(ISortedMap<CRequestItem, IString>* items, const CAlias& alias)
{
    std::unique_ptr<CRequest> writer = WriterFor(config.Mailer());
    if (!writer)
        return 0;
    const int result = writer->Create(items, alias);
    if (result && items)
        items->removeAll();
    return result;
}
