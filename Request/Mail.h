#pragma once
// CMail: what every FidoNet message carries: the names and addresses of
// sender and addressee, the subject, when it was written and arrived, and
// its text as a list of lines.

#include "FidoAddr.h"
#include "IDate.h"
#include "IString.h"
#include "ITime.h"

#include <vector>

class CMail {
public:
    // Both times are now and both dates today; the text is empty.
    CMail();
    virtual ~CMail();

    // Appends a copy of the text (null: an empty line) as the new last line; 1.
    int AddLine(const char* text);
    CMail& DeleteText();
    // Appends every line, cut to its first 127 bytes, each followed by a CR.
    IString& GetText(IString& text) const;

    // The directory of the message files; names are appended to it directly.
    const IString& Path() const { return m_path; }
    const IString& ToName() const { return m_toName; }
    const IString& FromName() const { return m_fromName; }
    const IString& Subject() const { return m_subject; }
    const ITime& TimeWritten() const { return m_timeWritten; }
    const ITime& TimeArrived() const { return m_timeArrived; }
    const IDate& DateWritten() const { return m_dateWritten; }
    const IDate& DateArrived() const { return m_dateArrived; }
    const CFidoAddr& OrigAddr() const { return m_origAddr; }
    const CFidoAddr& DestAddr() const { return m_destAddr; }

    CMail& SetPath(const char* path);
    CMail& SetToName(const char* name);
    CMail& SetFromName(const char* name);
    CMail& SetSubject(const char* subject);
    CMail& SetTimeWritten(const ITime& time);
    CMail& SetDateWritten(const IDate& date);
    CMail& SetOrigAddr(const CFidoAddr& addr);
    CMail& SetDestAddr(const CFidoAddr& addr);

protected:
    // The text as a stored message carries it: every line followed by a CR,
    // then one NUL byte.
    IString storedText() const;

    // The received message's times, which only reading a message sets.
    void setArrived(const IDate& date, const ITime& time);

private:
    IString m_path;
    IString m_toName;
    IString m_fromName;
    IString m_subject;
    ITime m_timeWritten;
    ITime m_timeArrived;
    IDate m_dateWritten;
    IDate m_dateArrived;
    CFidoAddr m_origAddr;
    CFidoAddr m_destAddr;
    std::vector<IString> m_text;
};
