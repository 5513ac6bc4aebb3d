#pragma once
// CYuppieRequest: a file request for Yuppie!. The request file is the same as
// for the BinkleyTerm family, but always straight in the outbound directory,
// without zone or point directories and without a flow file; an information
// file beside it tells the mailer how to reach a system that is not the own
// one: its name, phone number, highest speed and zone.

#include "BinkleyRequest.h"

class CYuppieRequest : public CBinkleyRequest {
public:
    CYuppieRequest();
    ~CYuppieRequest() override;

protected:
    // Takes the node's busy flag and, for another system than the own
    // address, writes the information file. 1 on success.
    int initRequest() override;
    // Appends the lines to the request file; 1 when they are written.
    int endRequest() override;
    // Also removes an information file that this request created; one that
    // was there before keeps the new text, which describes the same system.
    void undoRequest() override;

private:
    // Puts the information file in place whole, replacing an older one.
    bool writeInformationFile();

    IString m_createdInformationFile;
};
