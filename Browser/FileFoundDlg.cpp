/*
 * Runs the dialog for a file that is already in the local index. The constructor fills the fixed
 * texts and seeds the controls from fileFoundChoices. The select handler keeps the target controls
 * enabled only for Copy, and the command handler routes OK to OnOK and Cancel to a dismissal. OnOK
 * either ends with Request or calls copyOrMove. That method finds the source's spelling on disk,
 * resolves the target, runs CFileCopyDlg, checks sizes, writes the FILES.BBS entries and, for a
 * move, deletes the source last. The user's choices are written back to fileFoundChoices for the
 * next dialog.
 */
#include "FileFoundDlg.h"

#include "CodePage437.h"
#include "Config.h"
#include "DirectorySearch.h"
#include "FileCopyDlg.h"
#include "FileFoundChoices.h"
#include "FileOperations.h"
#include "FileStatus.h"
#include "FilesBbs.h"
#include "IApplication.h"
#include "ICheckBox.h"
#include "IEntryField.h"
#include "IHelpWindow.h"
#include "IMessageBox.h"
#include "IRadioButton.h"
#include "IStaticText.h"
#include "StringFunctions.h"
#include "WindowMessages.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace {

// The longest text the target entry field accepts.
constexpr unsigned long targetLimit = 260;
constexpr unsigned long copyWriteFailedText = 5086;
constexpr unsigned long sourceNotOpenedText = 5089;
constexpr unsigned long atLeastText = 5128;
constexpr const char* noTargetText = "Es wurde kein Zielverzeichnis angegeben";

IString resourceString(unsigned long id)
{
    return IApplication::current().userResourceLibrary().loadString(id);
}

// IString indexes from 1, so path[length()] is the last character; an empty path never ends with a
// slash.
bool endsWithSlash(const IString& path)
{
    return path.length() && path[path.length()] == '/';
}

// The part after the last "/".
IString fileNameOf(const IString& path)
{
    // lastIndexOf gives a 1-based position, or 0 when there is no slash. For a/b.zip it gives 2
    // and the name b.zip; without a slash the whole path is the name.
    const unsigned long slash = path.lastIndexOf('/');
    return slash ? path.subString(slash + 1) : path;
}

// A name that stands for one file in its directory and leads nowhere else.
bool isPlainFileName(const IString& name)
{
    // indexOf returning 0 means there is no slash, so names with a directory part are rejected, as
    // are the two dot entries.
    return name.length() && name.indexOf('/') == 0 && name != "." && name != "..";
}

// "Di, 15. Dez 2026": the weekday and month names in German, as the user reads
// every other text of the program, whatever locale the process runs in.
IString dateText(const IDate& date)
{
    // The tables start at Monday and January, so dayOfWeek() is used as a 0-based index from
    // Monday, and monthOfYear(), which counts from 1, is lowered by 1.
    static const char* const days[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    static const char* const months[] = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                                         "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    char number[16];
    // The day is zero-padded to two digits and followed by a dot and a space.
    std::snprintf(number, sizeof number, "%02d. ", date.dayOfMonth());
    return Cp437(days[date.dayOfWeek()]) + ", " + number + Cp437(months[date.monthOfYear() - 1]) + " " +
           IString(date.year());
}

// The path of the local file as its directory spells it (the index keeps
// names in lower case); empty when the file is not there (any more).
IString localPath(const CRoster::Result& found)
{
    if (!isPlainFileName(found.name))
        return IString();
    // An empty directory means the current one.
    return FindFileIgnoringCase(found.directory.length() ? found.directory : IString("."), found.name);
}

IString bytesText(std::uint64_t size)
{
    char number[LongToAsciiBufferSize];
    IString text = IString(LongToAscii(number, static_cast<long>(size))) + " Bytes";
    // Sizes of 1024 bytes or more add FormatSize's shorter form in parentheses after the exact
    // count.
    if (size >= 1024) {
        char formatted[FormatSizeBufferSize];
        text += IString(" (") + FormatSize(formatted, size) + ")";
    }
    return text;
}

// The index's largest size stands for that many bytes or more: the file
// itself, a regular file at the path, tells how many. Without it the dialog
// says no more than the index knows.
IString sizeText(const CRoster::Result& found, const IString& path)
{
    // Only the sentinel size needs the disk; any other indexed size is shown exactly.
    if (found.size != CRoster::largestSize)
        return bytesText(found.size);
    IFileVersion local;
    if (path.length() && QueryFileVersion(path, local))
        return bytesText(local.size);
    // Without a readable local file, the text is the at-least prefix followed by the sentinel
    // size.
    return resourceString(atLeastText) + bytesText(found.size);
}

}  // namespace

// Controls are reached by id through temporary wrappers each time; their state lives in the dialog
// window, not in members.
CFileFoundDlg::CFileFoundDlg(const CRoster::Result& found, const char* description, IWindow* owner)
    : IFrameWindow(IResourceId(dialogId), desktopWindow(), owner, dialogResource),
      m_commandHandler(this),
      m_selectHandler(this),
      m_found(found),
      m_description(description)
{
    IEntryField target(targetId, this);
    target.setLimit(targetLimit);

    // Request starts out selected, so the target controls start out disabled.
    IRadioButton(requestId, this).select();
    enableTarget(false);

    // Only the first dialog of the run takes the inbound directory; later dialogs show the last
    // target used.
    if (!fileFoundChoices.targetTaken) {
        fileFoundChoices.targetDirectory = config.Inbound();
        fileFoundChoices.targetTaken = true;
    }
    ICheckBox(updateId, this).select(fileFoundChoices.updateFilesBbs == 1);
    ICheckBox(moveId, this).select(fileFoundChoices.move == 1);
    IRadioButton(fileFoundChoices.newDescription == 1 ? newDescriptionId : keepDescriptionId, this).select();
    target.setText(fileFoundChoices.targetDirectory);

    // The name is shown as spelt on disk when the file is found, otherwise as the index keeps it.
    const IString path = localPath(m_found);
    IStaticText(nameId, this).setText(path.length() ? fileNameOf(path) : m_found.name);
    IStaticText(directoryId, this).setText(m_found.directory);
    IStaticText(sizeId, this).setText(sizeText(m_found, path));
    IStaticText(dateId, this).setText(dateText(m_found.date));

    // Both handlers are detached in the destructor.
    m_commandHandler.handleEventsFor(this);
    m_selectHandler.handleEventsFor(this);
    if (IHelpWindow* help = IHelpWindow::helpWindow(owner))
        help->associateWindow(this);
    centerOnParent();
}

CFileFoundDlg::~CFileFoundDlg()
{
    m_commandHandler.stopHandlingEventsFor(this);
    m_selectHandler.stopHandlingEventsFor(this);
}

// The description choice matters only when FILES.BBS is updated, so those radio buttons also need
// the update box checked.
void CFileFoundDlg::enableTarget(bool enabled)
{
    IEntryField(targetId, this).enable(enabled);
    ICheckBox(moveId, this).enable(enabled);
    ICheckBox(updateId, this).enable(enabled);
    const bool descriptions = enabled && ICheckBox(updateId, this).isSelected();
    IRadioButton(newDescriptionId, this).enable(descriptions);
    IRadioButton(keepDescriptionId, this).enable(descriptions);
}

// Only the Copy and Request radio buttons and the update check box change what else is enabled;
// other controls change nothing here.
void CFileFoundDlg::OnSelect(unsigned long controlId)
{
    switch (controlId) {
    case copyId:
        enableTarget(true);
        break;
    case requestId:
        enableTarget(false);
        break;
    case updateId: {
        const bool checked = ICheckBox(updateId, this).isSelected();
        IRadioButton(newDescriptionId, this).enable(checked);
        IRadioButton(keepDescriptionId, this).enable(checked);
        break;
    }
    default:
        break;
    }
}

// The description choice is stored even when the file is requested. Request ends with result 1. A
// missing target or a failed copy shows the reason and leaves the dialog open for another try. A
// completed copy ends with 2.
void CFileFoundDlg::OnOK()
{
    fileFoundChoices.newDescription = IRadioButton(newDescriptionId, this).isSelected() ? 1 : 0;
    if (!IRadioButton(copyId, this).isSelected()) {
        dismiss(1);
        close();
        return;
    }
    if (!IEntryField(targetId, this).text().length()) {
        IMessageBox(this).show(noTargetText, IMessageBox::okButton | IMessageBox::errorIcon);
        return;
    }
    IString errorText;
    if (!copyOrMove(errorText)) {
        IMessageBox(this).show(errorText, IMessageBox::okButton | IMessageBox::errorIcon);
        return;
    }
    dismiss(2);
    close();
}

bool CFileFoundDlg::copyOrMove(IString& errorText)
{
    // A non-empty directory gets a trailing slash so names can be appended. An empty one stays
    // empty; the source is then searched in the current directory and named by its bare name.
    IString sourceDirectory = m_found.directory;
    if (sourceDirectory.length() && !endsWithSlash(sourceDirectory))
        sourceDirectory += "/";
    if (!isPlainFileName(m_found.name)) {
        errorText = sourceDirectory + m_found.name + "\n\n" + resourceString(sourceNotOpenedText);
        return false;
    }
    // The index keeps names in lower case; the file itself may be spelt otherwise.
    const IString sourcePath = FindFileIgnoringCase(sourceDirectory.length() ? sourceDirectory : IString("."), m_found.name);
    // A failed search and a path that is not an existing file both give the same could-not-open
    // text.
    if (!sourcePath.length() || !FileExists(sourcePath)) {
        errorText = sourceDirectory + m_found.name + "\n\n" + resourceString(sourceNotOpenedText);
        return false;
    }
    // The source name takes the spelling on disk, and the target name then reuses it.
    const IString sourceName = fileNameOf(sourcePath);
    const IString source = sourceDirectory + sourceName;

    IString targetDirectory = IEntryField(targetId, this).text();
    IString targetPath;
    // A target that ends in a slash or names an existing directory receives the source name, so
    // in/ with FILE.ZIP gives in/FILE.ZIP. Otherwise the text is the full target path, and its
    // directory is everything up to and including the last slash: in/new.zip gives in/, and a bare
    // name gives an empty directory.
    if (endsWithSlash(targetDirectory) || DirectoryExists(targetDirectory)) {
        if (!endsWithSlash(targetDirectory))
            targetDirectory += "/";
        targetPath = targetDirectory + sourceName;
    } else {
        targetPath = targetDirectory;
        const unsigned long slash = targetPath.lastIndexOf('/');
        targetDirectory = slash ? targetPath.subString(1, slash) : IString();
    }
    // The resolved path is written back into the field, so a refused or failed attempt shows what
    // was tried.
    IEntryField(targetId, this).setText(targetPath);

    // An existing target is never replaced: it may be the source itself under
    // another name, or another file of the user's.
    if (QueryEntryKind(targetPath) != IEntryKind::none || IsSameFile(source, targetPath)) {
        errorText = CFileCopyDlg::TargetRefusedText(targetPath, EEXIST);
        return false;
    }

    // The copy dialog reports success with 1; any other result passes its message on as the error.
    CFileCopyDlg copy(source, targetPath, this);
    if (copy.showModally() != 1) {
        errorText = copy.Message();
        return false;
    }
    IFileStatus sourceStatus, targetStatus;
    // A size difference, or either file failing the status query, counts as a failed write before
    // anything else changes.
    if (!QueryFileStatus(source, sourceStatus) || !QueryFileStatus(targetPath, targetStatus)
        || sourceStatus.size != targetStatus.size) {
        errorText = targetPath + "\n\n" + resourceString(copyWriteFailedText);
        return false;
    }

    const bool update = ICheckBox(updateId, this).isSelected();
    const bool move = ICheckBox(moveId, this).isSelected();
    // The FILES.BBS entry goes into the target directory under the target's file name; keep is 1
    // when the present description stays. The target directory is remembered only after this step
    // succeeds.
    if (update) {
        fileFoundChoices.updateFilesBbs = 1;
        const int keep = IRadioButton(keepDescriptionId, this).isSelected() ? 1 : 0;
        if (!AddFilesBbsEntry(targetDirectory, fileNameOf(targetPath), m_description, errorText, keep))
            return false;
    }
    fileFoundChoices.targetDirectory = targetDirectory;
    if (move) {
        fileFoundChoices.move = 1;
        // A failed removal stops the move only when it supplied an error text. The source file is
        // deleted last, after the copy and the entries.
        if (update && !RemoveFilesBbsEntry(sourceDirectory, sourceName, errorText) && errorText.length())
            return false;
        DeleteFile(source);
    }
    return true;
}

bool CFileFoundDlg::CommandHandler::command(ICommandEvent& event)
{
    switch (event.commandId()) {
    case DID_OK:
        m_dialog->OnOK();
        return true;
    case DID_CANCEL:
        m_dialog->dismiss(2);
        m_dialog->close();
        return true;
    default:
        return false;
    }
}

// Returning false lets the selection's default processing continue.
bool CFileFoundDlg::SelectHandler::selected(IControlEvent& event)
{
    m_dialog->OnSelect(event.controlId());
    return false;
}
