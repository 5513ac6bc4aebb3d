#include "GlobalSearchThread.h"

#include "Config.h"
#include "CreateArchive.h"
#include "CreateMatcher.h"
#include "File.h"
#include "FileListScanner.h"
#include "RequestItem.h"
#include "SearchHit.h"
#include "UnpackerCommand.h"

#include <set>
#include <string>

namespace {

constexpr long fileBufferSize = 32768;
constexpr int lineBufferSize = 512;
// With file names only, a name must start within these columns.
constexpr int lastNameColumn = 4;

const IString& UnpackerOf(TFileType kind)
{
    switch (kind) {
    case ftLha: return config.UnLHA();
    case ftLzh: return config.UnLZH();
    case ftZoo: return config.UnZOO();
    case ftZip: return config.UnZIP();
    case ftArj: return config.UnARJ();
    case ftArc: return config.UnARC();
    case ftPak: return config.UnPAK();
    default: return config.UnRAR();
    }
}

// The last component of a path or member name; ZIP stores "/", DOS
// archivers "\".
IString LeafName(const IString& name)
{
    unsigned long start = name.length();
    while (start > 0 && name[start] != '\\' && name[start] != '/')
        --start;
    return name.subString(start + 1);
}

bool IsNameByte(unsigned char byte)
{
    return byte >= 0x21 && byte <= 0x7F;
}

// With file names only, the text searched is the line's first word when that
// starts within the first columns, else nothing. Gives where the word starts
// and returns where it ends: the line is cut there.
int FileNameEnd(const char* line, int* wordStart)
{
    int start = 0;
    while (line[start] && !IsNameByte(static_cast<unsigned char>(line[start])))
        ++start;
    *wordStart = start;
    if (!line[start] || start > lastNameColumn)
        return start;
    int end = start;
    while (IsNameByte(static_cast<unsigned char>(line[end])))
        ++end;
    return end;
}

// Whether the whole line begins with a requestable file name; a line cut at
// cut (not cut when negative) is looked at as it was before, and left cut.
// Asked of matching lines only: scanning every line costs more than matching.
int IsFileEntry(char* line, int cut, char cutByte)
{
    if (cut >= 0)
        line[cut] = cutByte;
    CRequestItem item;
    int position = 0;
    const int isFileEntry = ScanRequestItemName(item, &position, line) ? 1 : 0;
    if (cut >= 0)
        line[cut] = '\0';
    return isFileEntry;
}

// The temporary-list directory, where G$ is made.
IString TemporaryListDirectory()
{
    const IString& directory = config.TempListPath();
    return directory.length() ? directory : IString("./");
}

}  // namespace

CGlobalSearchThread::CGlobalSearchThread(const IWindowHandle& window, const CSearchInfo& info,
                                         const AliasMap& aliases)
    : m_window(window), m_info(info)
{
    for (unsigned long position = 1; position <= aliases.numberOfElements(); ++position)
        m_aliases.push_back(std::make_shared<const CAlias>(aliases.elementAtPosition(position)));
}

CGlobalSearchThread::~CGlobalSearchThread()
{
    Stop(1);
}

int CGlobalSearchThread::Run()
{
    const bool unpackable = prepareTemporaryDirectory();
    if (createMatcher()) {
        for (const SharedAlias& alias : m_aliases) {
            if (StopRequested())
                break;
            notify(CGlobalSearchDlg::ntfAlias, alias->System());
            IString path = alias->ListName();
            if (path.indexOf('/') == 0)
                path = config.BBSListPath() + path;
            const TFileType kind = QueryFileType(path);
            if (kind == ftNone || kind == ftBinary)
                continue;
            if (kind == ftText) {
                notify(CGlobalSearchDlg::ntfListFile, path);
                searchFile(alias, path, LeafName(path), "");
            } else {
                notify(CGlobalSearchDlg::ntfArchive, path);
                if (unpackable)
                    searchArchive(alias, path, kind);
            }
        }
        deleteMatcher();
    }
    if (unpackable)
        removeTemporaryDirectory();
    m_window.postEvent(CGlobalSearchDlg::searchDoneId);
    return 0;
}

int CGlobalSearchThread::execute()
{
    const int result = RunCaught();
    if (Failure()) {
        deleteMatcher();
        if (m_temporaryDirectory && m_temporaryDirectory->isOpen())
            removeTemporaryDirectory();
        m_window.postEvent(CGlobalSearchDlg::searchDoneId);
    }
    Finish(result);
    return 0;
}

// G$ is made private to this user. One that is a symbolic link, anything
// but a directory, or a directory someone else may change is not used, so
// that nothing is unpacked, searched or removed that others could have put
// in place. What a run that was killed left in it goes first.
bool CGlobalSearchThread::prepareTemporaryDirectory()
{
    m_temporaryDirectory.emplace(TemporaryListDirectory(), "G$");
    if (!m_temporaryDirectory->isOpen())
        return false;
    m_temporaryDirectory->empty();
    return true;
}

void CGlobalSearchThread::removeTemporaryDirectory()
{
    m_temporaryDirectory->remove();
}

bool CGlobalSearchThread::createMatcher()
{
    m_matcher = CreateMatcher(m_info, m_info.Term(0));
    return m_matcher != nullptr;
}

void CGlobalSearchThread::deleteMatcher()
{
    m_matcher.reset();
}

void CGlobalSearchThread::searchFile(const SharedAlias& alias, const IString& path, const IString& fileName,
                                     const IString& member)
{
    notify(CGlobalSearchDlg::ntfSearching);
    CFile file(fileBufferSize);
    if (file.Open(path, CFile::readOnly + CFile::denyWrite) != 0)
        return;
    char line[lineBufferSize];
    const bool fileNamesOnly = m_info.Flags() & CSearchInfo::fileNames;
    for (long number = 0; !StopRequested() && file.Gets(line, sizeof line); ++number) {
        const char* text = line;
        int cut = -1;
        char cutByte = '\0';
        if (fileNamesOnly) {
            int wordStart = 0;
            cut = FileNameEnd(line, &wordStart);
            cutByte = line[cut];
            line[cut] = '\0';
            text = line + wordStart;
        }
        if (!m_matcher->match(text))
            continue;
        auto hit = std::make_unique<CSearchHit>();
        hit->Text = line;
        hit->FileName = fileName;
        hit->Member = member;
        hit->Line = number;
        hit->IsFileEntry = IsFileEntry(line, cut, cutByte);
        hit->Alias = alias;
        m_window.postEvent(CGlobalSearchDlg::notifyId, IEventParameter1(CGlobalSearchDlg::ntfHit), std::move(hit));
    }
    file.Close();
}

// Each member is unpacked alone and G$ emptied before the next, so G$ never
// holds more than one member. The unpacker is given the member as the
// archive stores it, folders included, and may put it there under its
// folders or without them; it is looked for in both places. A member name
// that could reach outside G$ or act as an option or pattern is never handed
// to the unpacker. Unpackers take a member by name, so a name that comes
// again in one archive would only unpack the same file again and report its
// hits twice: it is searched once.
void CGlobalSearchThread::searchArchive(const SharedAlias& alias, const IString& path, TFileType kind)
{
    notify(CGlobalSearchDlg::ntfExtracting);
    std::unique_ptr<CArchive> archive = CreateArchive(kind);
    archive->SetUnpacker(UnpackerOf(kind));
    if (!archive->Open(path))
        return;
    IPrivateDirectory& directory = *m_temporaryDirectory;
    const int background = (config.Flags() & CConfig::unpackInForegnd) ? 0 : 1;
    CArchiveItem item;
    std::set<std::string> searched;
    while (!StopRequested() && archive->ReadNextItem(item)) {
        const IString member = item.FileName();
        if (!IsSafeMemberName(member) || !searched.insert(static_cast<const char*>(member)).second)
            continue;
        const IString name = LeafName(member);
        int exitCode = 0;
        // The unpacker works inside G$ through its descriptor, and ends when
        // the run is asked to stop: one that never ends holds up nothing.
        if (archive->Extract(member, directory.heldPath(), &exitCode, background,
                             [this] { return StopRequested(); }) == 0) {
            IString extracted = directory.findFile(member);
            if (extracted.length() == 0)
                extracted = directory.findFile(name);
            if (extracted.length())
                searchFile(alias, directory.heldPath() + "/" + extracted, name, member);
        }
        directory.empty();
    }
    archive->Close();
}

void CGlobalSearchThread::notify(CGlobalSearchDlg::Notification code) const
{
    m_window.postEvent(CGlobalSearchDlg::notifyId, IEventParameter1(code));
}

void CGlobalSearchThread::notify(CGlobalSearchDlg::Notification code, const IString& text) const
{
    m_window.postEvent(CGlobalSearchDlg::notifyId, IEventParameter1(code), std::make_unique<IString>(text));
}
