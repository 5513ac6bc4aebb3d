#pragma once
// CNetmail: a FidoNet netmail message as the mailers store it, one message
// per file "<number>.msg" in the netmail directory: a 190-byte header, the
// control lines that carry zones, points, the message id, extended flags and
// the program's name, then the text. The attribute word and the extended
// flags below are also how an alias keeps the way its requests travel
// (CAlias::NetAttr, CAlias::NetFlags).
//
// New files are named in lower case, which Linux tossers such as crashmail
// read; DOS and OS/2 mailers ignore the case, and files of other programs
// count in any case.

#include "Mail.h"

#include <cstdint>
#include <ctime>

class CNetmail : public CMail {
public:
    // Bits of the attribute word.
    static const unsigned short pvt = 0x0001;    // private
    static const unsigned short crash = 0x0002;  // crash: sent at once, directly
    static const unsigned short rcvd = 0x0004;   // received
    static const unsigned short sent = 0x0008;   // sent
    static const unsigned short fatt = 0x0010;   // file attached
    static const unsigned short intr = 0x0020;   // in transit
    static const unsigned short orph = 0x0040;   // orphan
    static const unsigned short kill = 0x0080;   // kill when sent
    static const unsigned short loc = 0x0100;    // local
    static const unsigned short hold = 0x0200;   // hold for pickup
    static const unsigned short freq = 0x0800;   // file request
    static const unsigned short updr = 0x8000;   // file update request

    // Bits of the extended flags word.
    static const unsigned short direct = 0x0001;     // " DIR"
    static const unsigned short immediate = 0x0002;  // " IMM"
    static const unsigned short locked = 0x0004;     // " LOK"

    static constexpr int headerSize = 190;

    // Message number 0, attributes private and kill-when-sent, no flags.
    CNetmail();
    ~CNetmail() override;

    // The serial of the MSGID line, from the clock: eight times the seconds
    // since midnight plus one day's worth for each day of the month and for
    // each day the month has, the year modulo 16 in the top four bits. Several
    // ids taken within one second count on from the last one this program
    // gave, so that duplicate checkers never see the same id twice.
    unsigned long QueryUniqueId() const;
    // One more than the highest number of a "*.MSG" file in the netmail
    // directory (any case), or 1 when there is none; gaps are not reused.
    int QueryNextMsgNo() const;
    // The written date and time as the header carries them:
    // "05 Mar 98  14:03:09". Sets and returns text.
    IString& GetDateTime(IString& text) const;

    // Stamps the message with the time now and writes it as a new file under
    // the next free number, with the control lines appended to the text. An
    // existing file is never overwritten: on a clash the next number is
    // taken. 1 when the whole message was written; 0 when no file could be
    // created or any part of it could not be written, and then no file is left.
    int Create();
    // What CreateUnlessPresent did.
    enum class Stored { failed, written, found };
    // As Create, unless the netmail directory holds this message already:
    // equal but for its date, time and message id, so written before by the
    // same request and not yet sent (a mailer marks a message it sent, or
    // removes it). Then nothing is written and FileName() names that one.
    Stored CreateUnlessPresent();
    // Reads the names, subject, attributes, dates and times of the header of
    // the message with the current number; 1 on success, 0 (with the members
    // unchanged) when the file is missing or shorter than a header.
    int Read();

    // The path of the file that the last successful Create wrote (or found).
    IString FileName() const;
    // The path of the file that the last Create wrote, found or, when it
    // failed, tried last: errno then tells why.
    IString TriedFileName() const;

    int MsgNo() const { return m_msgNo; }
    uint16_t Attr() const { return m_attr; }
    uint16_t Flags() const { return m_flags; }
    CNetmail& SetMsgNo(int msgNo);
    CNetmail& SetAttr(unsigned short attr);
    CNetmail& SetFlags(unsigned short flags);

protected:
    // The clock the message is stamped with; the system's.
    virtual std::time_t currentTime() const;

private:
    std::tm localNow() const;
    // Stamps the message with the time now and gives the file's content,
    // the control lines appended to the text.
    IString compose();
    // Writes content as the file of the first free number from number on;
    // false when the directory refuses it or it could not be written whole.
    bool createFile(const IString& content, int number);
    void addControlLines();

    int m_msgNo = 0;
    int m_triedNo = 0;
    uint16_t m_attr = pvt | kill;
    uint16_t m_flags = 0;
};
