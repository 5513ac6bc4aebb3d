#pragma once
// CMagic: one entry of the auto-request list: a file or magic name to request
// again and again from one mailbox, every Interval days. The list is kept in
// MAGIC.DAT, one entry per line (AsLine and ReadFromLine).

#include "FidoAddr.h"
#include "IDate.h"
#include "IString.h"

#include <cstdint>

class CMagic {
public:
    // Flags: the entry is switched off and never requested.
    static constexpr uint32_t inactive = 1;

    // Every text empty, last requested today, due every 30 days, active, the
    // zero address.
    CMagic();

    const IString& FileName() const { return m_fileName; }
    const IString& Password() const { return m_password; }
    // Kept from MAGIC.DAT and written back; nothing else uses it.
    const IString& Reserved() const { return m_reserved; }
    // The system name of the alias to request from.
    const IString& Mailbox() const { return m_mailbox; }
    const IString& Description() const { return m_description; }
    const IString& TicArea() const { return m_ticArea; }
    const IDate& LastRequest() const { return m_lastRequest; }
    int32_t Interval() const { return m_interval; }
    uint32_t Flags() const { return m_flags; }
    const CFidoAddr& FidoAddr() const { return m_fidoAddr; }

    CMagic& SetFileName(const char* text);
    CMagic& SetPassword(const char* text);
    CMagic& SetReserved(const char* text);
    CMagic& SetMailbox(const char* text);
    CMagic& SetDescription(const char* text);
    CMagic& SetTicArea(const char* text);
    CMagic& SetLastRequest(const IDate& date);
    CMagic& SetInterval(int32_t days);
    CMagic& SetFlags(uint32_t flags);
    CMagic& SetFidoAddr(const CFidoAddr& address);

    // Active, and at least Interval days since the last request on this day.
    // A last request after today is never due.
    bool IsDue(const IDate& today) const;

    // The entry as its line of MAGIC.DAT, without the line end: address,
    // mailbox, file name, reserved text, password, description, TIC area,
    // interval, flags and the last request as year,month,day, separated by the
    // byte 0x01.
    IString AsLine() const;
    // Takes every field from a line of MAGIC.DAT. A field the line lacks is
    // empty (a text), 0 (a number or a part of the date) or the zero address;
    // a number is the leading decimal number of its field.
    void ReadFromLine(const char* line);

    // True when a text holds a byte that would break a line of MAGIC.DAT
    // apart: the field separator 0x01, CR or LF.
    static bool BreaksLine(const IString& text);

private:
    IString m_fileName;
    IString m_password;
    IString m_reserved;
    IString m_mailbox;
    IString m_description;
    IString m_ticArea;
    IDate m_lastRequest;
    int32_t m_interval = 30;
    uint32_t m_flags = 0;
    CFidoAddr m_fidoAddr;
};
