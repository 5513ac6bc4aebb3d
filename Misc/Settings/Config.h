#pragma once
// CConfig: every program-wide setting (paths, mailer and nodelist kinds, own
// addresses, unpacker templates, tariffs, TIC areas, fonts, colours, window
// rectangles, option bits) with its default, and the settings file Vesk2.Cfg in
// the program directory that holds them between runs. The one instance is the
// global `config`; every library reads and changes its members directly.

#include "BrowserColors.h"
#include "FidoAddr.h"
#include "IRectangle.h"
#include "ISequence.h"
#include "ISize.h"
#include "ISortedMap.h"
#include "IString.h"
#include "PhoneCharge.h"
#include "TicArea.h"

#include <cstdint>

class IAtomicFile;

class CConfig {
public:
    // Option bits of Flags.
    static const unsigned long defWriteLog = 0x01;        // stored and edited only
    static const unsigned long defSortByAddr = 0x02;      // alias list sorted by address, else by name
    static const unsigned long defAutoUnpack = 0x04;      // an archive of one member is taken at once
    static const unsigned long defUseFilesBBS = 0x08;     // requested files are entered in the inbound FILES.BBS
    static const unsigned long browserInTaskList = 0x10;  // browser windows appear in the task list
    static const unsigned long unpackInForegnd = 0x20;    // unpackers run in the foreground

    // How the mailer is woken after a request (SemaphoreType).
    static const short semTypeFile = 0;    // a flag file is created
    static const short semTypeSystem = 1;  // a named event is posted

    // Values of Mailer: the mailer whose form the requests take.
    static const int32_t mailerFrontDoor = 0;
    static const int32_t mailerInterMail = 1;
    static const int32_t mailerBinkleyTerm = 2;
    static const int32_t mailerMcMail = 3;
    static const int32_t mailerYuppie = 4;
    static const int32_t mailerDBridge = 5;
    static const int32_t mailerXenia = 6;
    static const int32_t mailerLoraBBS = 7;
    static const int32_t mailerCrossPoint = 8;
    static const int32_t mailerCantaloup = 9;

    // Values of NodelistType; nodelistNone, like any value not named here,
    // means that there is no nodelist.
    static const int32_t nodelistFrontDoor = 0;
    static const int32_t nodelistVersion7 = 1;
    static const int32_t nodelistNone = 2;
    static const int32_t nodelistVersion7plus = 3;

    CConfig();
    virtual ~CConfig();

    // Gives every setting its default; the constructor's last step.
    void SetDefaults();

    // One of the mailer values above.
    int32_t Mailer() const { return m_mailer; }
    // One of the nodelist values above; any other value, no nodelist.
    int32_t NodelistType() const { return m_nodelistType; }
    // Priority of the file-list reader thread: level -31 to 31 within class
    // 1 idle, 2 regular, 3 time critical or 4 foreground server.
    int32_t ReaderPrioLevel() const { return m_readerPrioLevel; }
    int32_t ReaderPrioClass() const { return m_readerPrioClass; }
    // Expected throughput in percent of the line rate.
    int32_t CpsPercentage() const { return m_cpsPercentage; }
    uint16_t NetmailAttr() const { return m_netmailAttr; }
    uint16_t NetmailFlags() const { return m_netmailFlags; }
    int16_t SemaphoreType() const { return m_semaphoreType; }
    uint32_t Flags() const { return m_flags; }
    int32_t MyBPS() const { return m_myBPS; }

    CConfig& SetMailer(int32_t mailer) { m_mailer = mailer; return *this; }
    CConfig& SetNodelistType(int32_t type) { m_nodelistType = type; return *this; }
    CConfig& SetReaderPrioLevel(int32_t level) { m_readerPrioLevel = level; return *this; }
    CConfig& SetReaderPrioClass(int32_t prioClass) { m_readerPrioClass = prioClass; return *this; }
    CConfig& SetCpsPercentage(int32_t percent) { m_cpsPercentage = percent; return *this; }
    // These three keep the low 16 bits of the value.
    CConfig& SetNetmailAttr(unsigned long attr) { m_netmailAttr = static_cast<uint16_t>(attr); return *this; }
    CConfig& SetNetmailFlags(unsigned long flags) { m_netmailFlags = static_cast<uint16_t>(flags); return *this; }
    CConfig& SetSemaphoreType(long type) { m_semaphoreType = static_cast<int16_t>(type); return *this; }
    CConfig& SetFlags(uint32_t flags) { m_flags = flags; return *this; }
    CConfig& SetMyBPS(int32_t bps) { m_myBPS = bps; return *this; }

    // The colours and the cell size (width, height) of the browser font that new aliases start with.
    const CBrowserColors& BrowserColors() const { return m_browserColors; }
    const ISize& BrowserFontSize() const { return m_browserFontSize; }
    const ISize& MainWindowFontSize() const { return m_mainWindowFontSize; }
    CConfig& SetBrowserColors(const CBrowserColors& colors) { m_browserColors = colors; return *this; }
    CConfig& SetBrowserFontSize(const ISize& size) { m_browserFontSize = size; return *this; }
    CConfig& SetMainWindowFontSize(const ISize& size) { m_mainWindowFontSize = size; return *this; }

    // Face name, and after a dot the point size, of the alias list's font.
    const IString& MainWindowFont() const { return m_mainWindowFont; }
    // Directories end in "/"; file names are appended to them directly.
    const IString& NodelistPath() const { return m_nodelistPath; }
    const IString& NetmailPath() const { return m_netmailPath; }
    const IString& Inbound() const { return m_inbound; }
    const IString& Outbound() const { return m_outbound; }
    // The flag file or the name of the event that wakes the mailer.
    const IString& Semaphore() const { return m_semaphore; }
    const IString& SecureInbound() const { return m_secureInbound; }
    const IString& SecureOutbound() const { return m_secureOutbound; }
    // The remote systems' file lists, and the unpacked ones.
    const IString& BBSListPath() const { return m_bbsListPath; }
    const IString& TempListPath() const { return m_tempListPath; }
    // Editor command line (%F the file); stored and edited only.
    const IString& Editor() const { return m_editor; }
    const IString& MyName() const { return m_myName; }
    const IString& LogFile() const { return m_logFile; }
    const IString& TicPassword() const { return m_ticPassword; }
    const IString& BrowserFont() const { return m_browserFont; }
    // Unpacker command templates: %A the archive, %F the member, %T the target
    // directory. UnXXX serves an archive whose own template is empty.
    const IString& UnARJ() const { return m_unARJ; }
    const IString& UnRAR() const { return m_unRAR; }
    const IString& UnZOO() const { return m_unZOO; }
    const IString& UnZIP() const { return m_unZIP; }
    const IString& UnLZH() const { return m_unLZH; }
    const IString& UnLHA() const { return m_unLHA; }
    const IString& UnPAK() const { return m_unPAK; }
    const IString& UnARC() const { return m_unARC; }
    const IString& UnXXX() const { return m_unXXX; }
    // Regular expression that marks new files in a list; an alias's own pattern goes first.
    const IString& NewFilePattern() const { return m_newFilePattern; }

    CConfig& SetMainWindowFont(const char* font) { m_mainWindowFont = font; return *this; }
    CConfig& SetNodelistPath(const char* path) { m_nodelistPath = path; return *this; }
    CConfig& SetNetmailPath(const char* path) { m_netmailPath = path; return *this; }
    CConfig& SetInbound(const char* path) { m_inbound = path; return *this; }
    CConfig& SetOutbound(const char* path) { m_outbound = path; return *this; }
    CConfig& SetSemaphore(const char* semaphore) { m_semaphore = semaphore; return *this; }
    CConfig& SetSecureInbound(const char* path) { m_secureInbound = path; return *this; }
    CConfig& SetSecureOutbound(const char* path) { m_secureOutbound = path; return *this; }
    CConfig& SetBBSListPath(const char* path) { m_bbsListPath = path; return *this; }
    CConfig& SetTempListPath(const char* path) { m_tempListPath = path; return *this; }
    CConfig& SetEditor(const char* editor) { m_editor = editor; return *this; }
    CConfig& SetMyName(const char* name) { m_myName = name; return *this; }
    CConfig& SetLogFile(const char* name) { m_logFile = name; return *this; }
    CConfig& SetTicPassword(const char* password) { m_ticPassword = password; return *this; }
    CConfig& SetBrowserFont(const char* face) { m_browserFont = face; return *this; }
    CConfig& SetUnARJ(const char* command) { m_unARJ = command; return *this; }
    CConfig& SetUnRAR(const char* command) { m_unRAR = command; return *this; }
    CConfig& SetUnZOO(const char* command) { m_unZOO = command; return *this; }
    CConfig& SetUnZIP(const char* command) { m_unZIP = command; return *this; }
    CConfig& SetUnLZH(const char* command) { m_unLZH = command; return *this; }
    CConfig& SetUnLHA(const char* command) { m_unLHA = command; return *this; }
    CConfig& SetUnPAK(const char* command) { m_unPAK = command; return *this; }
    CConfig& SetUnARC(const char* command) { m_unARC = command; return *this; }
    CConfig& SetUnXXX(const char* command) { m_unXXX = command; return *this; }
    CConfig& SetNewFilePattern(const char* pattern) { m_newFilePattern = pattern; return *this; }

    // Sender address of TIC files.
    const CFidoAddr& TicAKA() const { return m_ticAKA; }
    CConfig& SetTicAKA(const CFidoAddr& addr) { m_ticAKA = addr; return *this; }

    // The own addresses, the first being the primary one.
    ISequence<CFidoAddr>& MyAKA() { return m_myAKA; }
    const ISequence<CFidoAddr>& MyAKA() const { return m_myAKA; }
    // Tariffs keyed by description: one per description.
    ISortedMap<CPhoneCharge, IString>& PhoneCharge() { return m_phoneCharge; }
    const ISortedMap<CPhoneCharge, IString>& PhoneCharge() const { return m_phoneCharge; }
    ISortedMap<CTicArea, IString>& TicArea() { return m_ticArea; }
    const ISortedMap<CTicArea, IString>& TicArea() const { return m_ticArea; }
    // Names of the tariff regions; a region number is a position from 0.
    ISequence<IString>& Region() { return m_region; }
    const ISequence<IString>& Region() const { return m_region; }

    const IRectangle& MainWindowRect() const { return m_mainWindowRect; }
    // Empty: the setup notebook keeps the placement of its template.
    const IRectangle& CfgWindowRect() const { return m_cfgWindowRect; }
    CConfig& SetMainWindowRect(const IRectangle& rect) { m_mainWindowRect = rect; return *this; }
    CConfig& SetCfgWindowRect(const IRectangle& rect) { m_cfgWindowRect = rect; return *this; }

    // Parsers of values made of parts separated by the byte 0x01. A missing part
    // is an empty text or 0; a number is read like atol.
    // Description, unit cost, unit length, region, days, start and end in
    // seconds after midnight; a tariff whose description is present is dropped.
    void addPhoneCharge(const char* value);
    // Area name, then the description: everything behind the first 0x01.
    void addTicArea(const char* value);
    // Face name, height, width.
    void setDefaultFont(const char* value);
    void setMainWinFont(const char* value);
    // Sixteen colours, background then foreground of Text, Cursor, AreaHdr,
    // FileName, Block, Hilit, HilitCsr, Selected; an empty value changes nothing.
    void setBrowserColors(const char* value);

    // The settings file Vesk2.Cfg in prgInfo's directory: lines of a key, the
    // byte 0x01 and a value, ended by CR LF.

    // The key's number in the key table (ASCII case ignored); 0 when unknown.
    static unsigned getKeyValue(const char* key);
    // The key with that number; "" for 0.
    static const char* getKeyName(int number);
    // One line of the new settings file: the key, 0x01, the value (CR and LF in
    // it become blanks), CR LF. False when the line could not be written.
    bool writeCfgItem(IAtomicFile& file, int number, const char* value);
    // Applies one line's key and value: 0, or -1 for an unknown key.
    int setItem(const char* key, const char* value);
    // The settings file's path: Vesk2.Cfg in prgInfo's directory.
    static IString FilePath();
    // Reads Vesk2.Cfg over the present settings, the four collections emptied
    // first: 0, or -1 (nothing changed) when it cannot be opened.
    int Read();
    // Why the last Read could not open a Vesk2.Cfg that is there (the errno of
    // the open); 0 when it read the file or there was none.
    int ReadError() const { return m_readError; }
    // Writes every setting to a new Vesk2.Cfg, readable by its owner only; the
    // previous one becomes Vesk2.Bak. 0 on success; 1 when the new file could
    // not be written completely, and then Vesk2.Cfg and Vesk2.Bak stay as they
    // were. A file that Read found but could not read is the user's, which the
    // settings in memory never came from: Write leaves it alone and gives 1.
    int Write();
    // Why the last Write could not write the file: the errno of the step that
    // failed; 0 when it wrote the file or left alone one that Read could not
    // read.
    int WriteError() const { return m_writeError; }

private:
    int32_t m_mailer;
    int32_t m_nodelistType;
    int32_t m_readerPrioLevel;
    int32_t m_readerPrioClass;
    int32_t m_cpsPercentage;
    uint16_t m_netmailAttr;
    uint16_t m_netmailFlags;
    int16_t m_semaphoreType;
    uint32_t m_flags;
    int32_t m_myBPS;
    CBrowserColors m_browserColors;
    ISize m_browserFontSize;
    ISize m_mainWindowFontSize;
    IString m_mainWindowFont;
    IString m_nodelistPath;
    IString m_netmailPath;
    IString m_inbound;
    IString m_outbound;
    IString m_semaphore;
    IString m_secureInbound;
    IString m_secureOutbound;
    IString m_bbsListPath;
    IString m_tempListPath;
    IString m_editor;
    IString m_myName;
    IString m_logFile;
    IString m_ticPassword;
    IString m_browserFont;
    IString m_unARJ;
    IString m_unRAR;
    IString m_unZOO;
    IString m_unZIP;
    IString m_unLZH;
    IString m_unLHA;
    IString m_unPAK;
    IString m_unARC;
    IString m_unXXX;
    IString m_newFilePattern;
    CFidoAddr m_ticAKA;
    ISequence<CFidoAddr> m_myAKA;
    ISortedMap<CPhoneCharge, IString> m_phoneCharge;
    ISortedMap<CTicArea, IString> m_ticArea;
    ISequence<IString> m_region;
    IRectangle m_mainWindowRect;
    IRectangle m_cfgWindowRect;
    int m_readError = 0;
    int m_writeError = 0;
};

// The settings of the program, with their defaults before any file is read.
extern CConfig config;
