#include "DBridgeRequest.h"

CDBridgeRequest::CDBridgeRequest() = default;

CDBridgeRequest::~CDBridgeRequest() = default;

int CDBridgeRequest::addItem(const CRequestItem& item)
{
    IString text = item.FileName();
    if (item.Password().length() != 0)
        text += "," + item.Password();
    return addToSubject(text, false);
}
