#pragma once
// CreateRequest: the one entry point of the request writers. The browser, the
// request dialog and the auto-request list hand it the pending requests for
// one alias.

#include "Alias.h"
#include "ISortedMap.h"
#include "IString.h"
#include "RequestItem.h"

// Writes a request for every item of the map to the alias in the form of the
// configured mailer, with the request log, TIC files, FILES.BBS entries and
// the mailer's wake-up. Non-zero when the request was written completely: the
// map is then empty. 0 otherwise, and the map keeps every item, also those
// that already went into the output, so that a later request writes them
// again. reason (when given) receives what the user is told beside the
// failure when there is something to tell: the settings key of a directory
// the request needs that is not set, that the mailer is working on the
// system's files, or the file the request could not be written to and why;
// else it is emptied.
int CreateRequest(ISortedMap<CRequestItem, IString>* items, const CAlias& alias, IString* reason = nullptr);

// What the user is told of a request that CreateRequest could not write: that
// it was not written and, on the next line, the reason when there is one.
IString RequestNotWrittenText(const IString& reason);
