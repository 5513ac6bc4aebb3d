#pragma once
// CFrontDoorRequest: file requests for FrontDoor and InterMail, as netmail
// messages to the remote system with the file-request attribute, the wanted
// file names packed into their subjects. A subject holds as many names as fit
// in 71 characters, separated by one blank; the next name that does not fit
// starts a new message. A request password follows its name as " !password".
// A name that begins with "!" always travels in a message of its own.

#include "Netmail.h"
#include "Request.h"

#include <vector>

class CFrontDoorRequest : public CRequest {
public:
    // The messages go to the netmail directory of the settings.
    CFrontDoorRequest();
    ~CFrontDoorRequest() override;

protected:
    // Addresses the message from the user to the alias's sysop with the
    // alias's netmail attributes, the file-request bit always among them, and
    // its flags; 1.
    int initRequest() override;
    // Adds the item to the subject, writing the pending message first when
    // it would not fit. 0 when the item is longer than a subject or a
    // message could not be written.
    int addItem(const CRequestItem& item) override;
    // Writes the pending message; 1 when there is none.
    int endRequest() override;
    // Whether the item's text fits into a subject of its own.
    bool acceptsItem(const CRequestItem& item) const override;
    // Removes the messages this request wrote.
    void undoRequest() override;
    // "NetmailPath" when the netmail directory is not set.
    const char* missingSetting() const override;

    // What the item adds to a subject: the name, with " !" and the password
    // when it has one.
    virtual IString subjectText(const CRequestItem& item) const;

    // Adds the text of one item to the pending subject as addItem describes;
    // with alone the item's message is written at once, without others.
    int addToSubject(const IString& text, bool alone);
    // Writes the pending subject as a message, unless the netmail directory
    // holds it already and unsent, and starts an empty one; 0 when it could
    // not be written.
    virtual int writeNetmail();

private:
    CNetmail m_message;
    IString m_subject;
    std::vector<IString> m_writtenMessages;
};
