// The objects every library shares. They are defined together so that they are
// built in this order when the library is loaded, before any code of a program
// or library that links it runs, and destroyed in the reverse order.

#include "Config.h"
#include "ProductInfo.h"
#include "Roster.h"

CConfig config;
CProductInfo prgInfo;
CRoster roster;
