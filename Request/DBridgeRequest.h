#pragma once
// CDBridgeRequest: file requests for D'Bridge: netmail messages as for
// FrontDoor, but a request password follows its name as ",password", and a
// name that begins with "!" has no special meaning.

#include "FrontDoorRequest.h"

class CDBridgeRequest : public CFrontDoorRequest {
public:
    CDBridgeRequest();
    ~CDBridgeRequest() override;

protected:
    int addItem(const CRequestItem& item) override;
    // The name, with "," and the password when it has one.
    IString subjectText(const CRequestItem& item) const override;
};
