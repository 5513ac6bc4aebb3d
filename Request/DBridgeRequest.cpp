/*
 * Builds D'Bridge request subjects: the password follows its name after a comma, and a name
 * beginning with "!" shares its message.
 */
#include "DBridgeRequest.h"

CDBridgeRequest::CDBridgeRequest() = default;

CDBridgeRequest::~CDBridgeRequest() = default;

int CDBridgeRequest::addItem(const CRequestItem& item)
{
    return addToSubject(subjectText(item), false);
}

IString CDBridgeRequest::subjectText(const CRequestItem& item) const
{
    IString text = item.FileName();
    if (item.Password().length() != 0)
        text += "," + item.Password();
    return text;
}
