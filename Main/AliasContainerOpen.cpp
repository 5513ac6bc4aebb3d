// How the alias list turns an alias into the file to show in a browser: the
// list file found and classified, an archived list unpacked into a numbered
// temporary file, and that file removed when the browser closes.

#include "AliasContainer.h"

#include "AliasContainerObj.h"

#include "ArcListDlg.h"
#include "Browser.h"
#include "BrowserWindow.h"
#include "Config.h"
#include "PrgStartDlg.h"
#include "StartProgram.h"
#include "OpenBrowserInfo.h"
#include "UnpackerCommand.h"

#include "FileOperations.h"
#include "FileStatus.h"
#include "IApplication.h"
#include "IMessageBox.h"
#include "IPrivateDirectory.h"
#include "IResourceLibrary.h"

#include <cerrno>

namespace {

constexpr unsigned long renameFailedText = 5006;
constexpr unsigned long notUnpackedText = 5007;
constexpr unsigned long listTitle = 5009;
constexpr unsigned long notTextText = 5010;
constexpr unsigned long cannotOpenText = 5011;
constexpr unsigned long wrapperRefusedText = 5114;

// Temporary lists are numbered 0.TMP to 999.TMP.
constexpr int temporaryFiles = 1000;

IString String(unsigned long id)
{
    return IApplication::current().userResourceLibrary().loadString(id);
}

const IString& UnpackerOf(TFileType type)
{
    const IString* command = nullptr;
    switch (type) {
    case ftLha: command = &config.UnLHA(); break;
    case ftLzh: command = &config.UnLZH(); break;
    case ftZoo: command = &config.UnZOO(); break;
    case ftZip: command = &config.UnZIP(); break;
    case ftArj: command = &config.UnARJ(); break;
    case ftArc: command = &config.UnARC(); break;
    case ftPak: command = &config.UnPAK(); break;
    case ftRar: command = &config.UnRAR(); break;
    default: break;
    }
    return command && command->length() ? *command : config.UnXXX();
}

// The file name of a member stored with a directory in the archive.
IString LeafName(const IString& member)
{
    unsigned long start = member.length();
    while (start > 0 && member[start] != '\\' && member[start] != '/')
        --start;
    return member.subString(start + 1);
}

// The temporary-list directory as a prefix of file names.
IString TempDirectory()
{
    IString directory = config.TempListPath();
    if (directory.length() == 0)
        return "./";
    if (directory[directory.length()] != '/')
        directory += "/";
    return directory;
}

// The private directory of one unpacker run, removed with all it holds
// however the run ends.
class CUnpackDirectory {
public:
    explicit CUnpackDirectory(const IString& parent)
        : directory(IPrivateDirectory::createUnique(parent, "unpack-"))
    {
    }
    ~CUnpackDirectory() { directory.remove(); }
    CUnpackDirectory(const CUnpackDirectory&) = delete;
    CUnpackDirectory& operator=(const CUnpackDirectory&) = delete;

    IPrivateDirectory directory;
};

}  // namespace

void CAliasContainer::OpenCurrent()
{
    CAliasContainerObj* record = CurrentRecord();
    if (!record)
        return;
    if (record->IsBrowserOpen()) {
        raiseBrowser(*record, std::nullopt);
        return;
    }
    const IString path = PrepareList(*record, false, "");
    if (path.length())
        openBrowser(*record, path, std::nullopt);
}

void CAliasContainer::OpenAtHit(std::unique_ptr<COpenBrowserInfo> hit)
{
    if (!hit)
        return;
    CAliasContainerObj* record = nullptr;
    for (unsigned long index = objectCount(); index > 0 && !record; --index) {
        if (Record(index - 1)->Alias().System() == hit->Alias.System())
            record = Record(index - 1);
    }
    if (!record)
        return;
    if (record->IsBrowserOpen()) {
        raiseBrowser(*record, hit->Line);
        return;
    }
    const IString path = PrepareList(*record, true, hit->FileName);
    // A new browser opened for a header line starts at its first line.
    if (path.length())
        openBrowser(*record, path, hit->Line >= 0 ? std::optional<long>(hit->Line) : std::nullopt);
}

void CAliasContainer::raiseBrowser(const CAliasContainerObj& record, std::optional<long> line)
{
    auto* browser = dynamic_cast<IFrameWindow*>(IWindow::windowWithHandle(record.BrowserHandle()));
    if (!browser)
        return;
    browser->restore();
    browser->show();
    browser->setFocus();
    if (line)
        browser->postEvent(CBrowser::gotoLineId, IEventParameter1(*line), IEventParameter2(0));
}

void CAliasContainer::openBrowser(CAliasContainerObj& record, const IString& path, std::optional<long> line)
{
    // The number 50 is an id the browser frame does not use: it is resource 153.
    auto* browser = new CBrowserWindow(path, &record.Alias(), record.Alias().BrowserRect(), m_help, 50,
                                       IWindow::desktopWindow(), nullptr);
    browser->setAutoDeleteObject();
    browser->show();
    browser->setFocus();
    record.SetBrowserHandle(browser->handle());
    setInUse(&record);
    m_browserObserver.handleNotificationsFor(*browser);
    if (line)
        browser->postEvent(CBrowser::gotoLineId, IEventParameter1(*line), IEventParameter2(0));
}

IString CAliasContainer::ListFilePath(const CAlias& alias)
{
    const IString& name = alias.ListName();
    return name.includes('/') ? name : config.BBSListPath() + name;
}

bool CAliasContainer::Unpack(IString& path, const char* archive, const char* member, TFileType type)
{
    const IString directory = TempDirectory();
    path = directory;
    CreateDirectories(directory);

    int number = 0;
    while (number < temporaryFiles &&
           QueryEntryKind(directory + IString::format("%d.TMP", number)) != IEntryKind::none)
        ++number;
    if (number == temporaryFiles)
        return false;
    const IString numbered = IString::format("%d.TMP", number);
    path = numbered;

    // The unpacker writes into a directory of its own, so that a file of the
    // member's name left in the temporary-list directory by an earlier run is
    // never taken for what this run unpacked. Others may be able to write to
    // the temporary-list directory and swap that directory's name meanwhile:
    // it is looked into and removed only through its descriptor.
    CUnpackDirectory unpackDirectory(directory);
    const IPrivateDirectory& target = unpackDirectory.directory;
    if (!target.isOpen())
        return false;
    const std::vector<IString> arguments = UnpackerCommand(UnpackerOf(type), AbsolutePath(archive), member);
    if (arguments.empty())
        return false;

    // The unpacker works inside the directory through its descriptor, so
    // that no swap of its name can lead its writes elsewhere.
    const bool foreground = config.Flags() & CConfig::unpackInForegnd;
    CPrgStartDlg starter(arguments, target.heldPath(), this, foreground ? 0 : 1);
    starter.setAutoDeleteObject(false);
    starter.setDestroyOnClose(true);
    starter.showModally();
    const int started = starter.ReturnCode();
    if (started == ECANCELED || started >= startProgramSignalBase)
        return false;
    IString failure;
    if (foreground && started == EPERM) {
        // The wrapper a terminal runs is not the one found at the start.
        failure = String(wrapperRefusedText);
    } else if (started != 0) {
        // An unpacker that never started (missing, or its terminal window
        // failed) is told with the code a shell gives such a command.
        failure = String(notUnpackedText) + IString::format("%d", started == ENOENT ? 127 : 126);
    } else {
        // The unpacker leaves a member stored in a folder of the archive
        // under that folder, or without it; and on Linux it may change the
        // case of a DOS name.
        IString extracted = target.findFile(member);
        if (extracted.length() == 0)
            extracted = target.findFile(LeafName(member));
        if (extracted.length() == 0) {
            failure = String(notUnpackedText) + IString::format("%d", starter.ExitCode());
        } else {
            path = directory + numbered;
            if (RenameFile(target.heldPath() + "/" + extracted, path))
                return true;
            failure = String(renameFailedText);
        }
    }
    IMessageBox(this).setTitle("").show(failure, IMessageBox::okButton | IMessageBox::errorIcon);
    return false;
}

bool CAliasContainer::PickAndUnpack(IString& path, const char* archive, TFileType type)
{
    IString member;
    auto* picker = new CArcListDlg(archive, type, &member, this);
    picker->setAutoDeleteObject();
    if (picker->showModally() != 1)
        return false;
    return Unpack(path, archive, member, type);
}

IString CAliasContainer::PrepareList(CAliasContainerObj& record, bool searchHit, const IString& member)
{
    IString path = ListFilePath(record.Alias());
    const TFileType type = QueryFileType(path);
    switch (type) {
    case ftNone:
        IMessageBox(this).setTitle(String(listTitle)).show(String(cannotOpenText),
                                                            IMessageBox::okButton | IMessageBox::errorIcon);
        return {};
    case ftBinary:
        if (searchHit) {
            IMessageBox(this).setTitle(String(listTitle)).show(String(notTextText),
                                                                IMessageBox::okButton | IMessageBox::warningIcon);
            return {};
        }
        if (IMessageBox(this).setTitle(String(listTitle)).show(String(notTextText), IMessageBox::yesNoButton |
                                                                                         IMessageBox::queryIcon) !=
            IMessageBox::yes)
            return {};
        return path;
    case ftText:
        return path;
    case ftLha: case ftLzh: case ftZoo: case ftZip: case ftArj: case ftArc: case ftPak: case ftRar: {
        IString unpacked;
        const IString& wanted = searchHit || member.length() ? member : record.Alias().ArcFile();
        const bool done = wanted.length() ? Unpack(unpacked, path, wanted, type) : PickAndUnpack(unpacked, path, type);
        if (!done)
            return {};
        record.SetTempListFile(unpacked);
        return unpacked;
    }
    default:
        return {};
    }
}

void CAliasContainer::OnNotification(const INotificationEvent& event)
{
    if (event.is(CBrowserWindow::browserClosedId)) {
        OnBrowserClosed(IWindowHandle(event.eventData().asUnsignedLong()));
    } else if (event.is(CBrowserWindow::updateAliasId)) {
        const void* alias = event.eventData().asPointer();
        for (IContainerObject* object : objects()) {
            auto* record = static_cast<CAliasContainerObj*>(object);
            if (&record->Alias() == alias) {
                record->refresh();
                storeListFileNames();
                return;
            }
        }
    }
}

void CAliasContainer::OnBrowserClosed(const IWindowHandle& frame)
{
    for (IContainerObject* object : objects()) {
        auto* record = static_cast<CAliasContainerObj*>(object);
        if (record->BrowserHandle().asUnsigned() != frame.asUnsigned())
            continue;
        if (record->TempListFile().length())
            DeleteFile(record->TempListFile());
        record->SetTempListFile("");
        record->SetBrowserHandle(IWindowHandle());
        setInUse(record, false);
        if (const CAlias* edit = record->PendingEdit())
            applyEdit(*record, CAlias(*edit));
        storeListFileNames();
        return;
    }
}
