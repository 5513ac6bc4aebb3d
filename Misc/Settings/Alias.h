#pragma once
// CAlias: one remote system the user requests files from: its address and
// descriptive texts, its file list, how requests to it are sent and how the
// browser shows its list. An alias reads and writes itself as one line of the
// alias file; that line holds the packet password, so files of aliases are
// created readable by their owner only. Aliases are ordered and compared by
// their system name.

#include "AreaHeader.h"
#include "BrowserColors.h"
#include "FidoAddr.h"
#include "IRectangle.h"
#include "IString.h"

#include <cstdint>

class CFile;

class CAlias {
public:
    // Bits of Flags.
    static const unsigned long useSecOutbound = 1;  // the secure outbound serves this system
    static const unsigned long useSecInbound = 2;   // the secure inbound serves this system
    static const unsigned long usePrimaryAka = 4;   // requests go out with the first own address

    // The zero address, empty texts but the new-file pattern of the settings,
    // speeds 2400 to 19200, no request limits, default colours and area header.
    CAlias();
    CAlias(const CAlias&) = default;
    virtual ~CAlias();
    CAlias& operator=(const CAlias&) = default;

    CAlias& SetFidoAddr(const CFidoAddr& addr);
    // The text read relative to the zero address.
    CAlias& SetFidoAddr(const char* addr);
    CAlias& SetSystem(const char* text);
    CAlias& SetSysop(const char* text);
    CAlias& SetCity(const char* text);
    CAlias& SetComment(const char* text);
    CAlias& SetPhone(const char* text);
    CAlias& SetBookmarkFileName(const char* text);
    CAlias& SetPktPwd(const char* text);
    CAlias& SetListName(const char* text);
    CAlias& SetFontName(const char* text);
    CAlias& SetArcFile(const char* text);
    CAlias& SetAreasFileName(const char* text);
    CAlias& SetNewFilePattern(const char* text);
    CAlias& SetFlags(unsigned long flags);
    CAlias& SetNetFlags(unsigned short flags);
    CAlias& SetNetAttr(unsigned short attr);
    CAlias& SetMinBPS(long bps);
    CAlias& SetMaxBPS(long bps);
    CAlias& SetMaxReqSize(long bytes);
    CAlias& SetPhoneZone(short zone);
    CAlias& SetLoginDelay(short delay);
    CAlias& SetMaxReqCount(short count);
    CAlias& SetFontWidth(int width);
    CAlias& SetFontHeight(int height);
    CAlias& SetBrowserRect(const IRectangle& rect);
    CAlias& SetAreaHdr(const CAreaHeader& header);
    CAlias& SetBrowserColors(const CBrowserColors& colors);

    const CFidoAddr& FidoAddr() const { return m_fidoAddr; }
    // The alias's name, by which aliases are ordered and compared.
    const IString& System() const { return m_system; }
    const IString& Sysop() const { return m_sysop; }
    const IString& City() const { return m_city; }
    const IString& Comment() const { return m_comment; }
    const IString& Phone() const { return m_phone; }
    const IString& BookmarkFileName() const { return m_bookmarkFileName; }
    const IString& PktPwd() const { return m_pktPwd; }
    const IString& ListName() const { return m_listName; }
    const IString& FontName() const { return m_fontName; }
    // The member to unpack when the list file is an archive.
    const IString& ArcFile() const { return m_arcFile; }
    const IString& AreasFileName() const { return m_areasFileName; }
    const IString& NewFilePattern() const { return m_newFilePattern; }
    uint32_t Flags() const { return m_flags; }
    // Extended flags and attribute word of request netmails.
    uint16_t NetFlags() const { return m_netFlags; }
    uint16_t NetAttr() const { return m_netAttr; }
    int32_t MinBPS() const { return m_minBPS; }
    // Largest size of one request in bytes, and largest number of files; 0: no limit.
    int32_t MaxReqSize() const { return m_maxReqSize; }
    int32_t MaxBPS() const { return m_maxBPS; }
    // Tariff region of the phone number, a position in the settings' regions.
    int16_t PhoneZone() const { return m_phoneZone; }
    int16_t MaxReqCount() const { return m_maxReqCount; }
    int16_t LoginDelay() const { return m_loginDelay; }
    const CBrowserColors& BrowserColors() const { return m_browserColors; }
    int32_t FontWidth() const { return m_fontWidth; }
    int32_t FontHeight() const { return m_fontHeight; }
    const IRectangle& BrowserRect() const { return m_browserRect; }
    const CAreaHeader& AreaHdr() const { return m_areaHdr; }

    // Sets the alias from the next line of the file; every line gives an alias,
    // fields it lacks read as empty texts and zeros. 1 when a line was read,
    // 0 (alias unchanged) at the end of the file.
    int ReadFromFile(CFile& file);
    // Writes the alias as one line ended by CR LF. Bytes that would end the line
    // or a field early (CR, LF, 0x01, 0x02) are written as blanks. 1 when the
    // file took the whole line, else 0.
    int WriteToFile(CFile& file);
    // The same without a file: ReadFromLine takes one line without its line
    // end, AsLine gives the line that WriteToFile writes, without CR LF.
    void ReadFromLine(const char* line);
    IString AsLine() const;

    // True when the system names are equal.
    bool operator==(const CAlias& other) const;

private:
    CFidoAddr m_fidoAddr;
    IString m_system;
    IString m_sysop;
    IString m_city;
    IString m_comment;
    IString m_phone;
    IString m_bookmarkFileName;
    IString m_pktPwd;
    IString m_listName;
    IString m_fontName;
    IString m_arcFile;
    IString m_areasFileName;
    IString m_newFilePattern;
    uint32_t m_flags;
    uint16_t m_netFlags;
    uint16_t m_netAttr;
    int32_t m_minBPS;
    int32_t m_maxReqSize;
    int32_t m_maxBPS;
    int16_t m_phoneZone;
    int16_t m_maxReqCount;
    int16_t m_loginDelay;
    CBrowserColors m_browserColors;
    int32_t m_fontWidth;
    int32_t m_fontHeight;
    IRectangle m_browserRect;
    CAreaHeader m_areaHdr;
};

// An alias is its own key in sorted collections of aliases.
const CAlias& key(const CAlias& alias);
// -1, 0 or 1 by the system names in byte order (case distinct, a prefix first).
int compare(const CAlias& a, const CAlias& b);
