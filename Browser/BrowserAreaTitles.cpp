// The browser view's area titles: the area-title list and the area-title file.
#include "Browser.h"

#include "AreaTitleFile.h"
#include "BrowserWindow.h"
#include "TitleListDlg.h"
#include "TitleReaderDlg.h"

#include "Alias.h"
#include "Config.h"

#include "FileStatus.h"
#include "IApplication.h"

#include "IMessageBox.h"
#include "WindowMessages.h"

namespace {

constexpr unsigned long areaHeaderMissingString = 5048;
constexpr unsigned long titleFileFailedString = 5052;
constexpr unsigned long titlesOlderString = 5072;
constexpr unsigned long titlesStaleString = 5073;
constexpr unsigned long rescanQuestionString = 5074;

}  // namespace

// The alias's list file: an absolute name as it stands, any other in the
// list directory.
IString CBrowser::listPath() const
{
    const IString& name = m_alias->ListName();
    return name.length() != 0 && name[1] == '/' ? name : config.BBSListPath() + name;
}

void CBrowser::OnTitleList()
{
    const CAreaHeader header = m_alias->AreaHdr();
    if (header.HeaderText().length() == 0) {
        inform(areaHeaderMissingString);
        return;
    }
    CTitleListDlg dialog(&m_areaTitles, m_navigator.get(), header, m_cursorLine, this);
    if (dialog.showModally() != DID_OK)
        return;
    SaveTitleList();
    const long line = dialog.Line();
    if (line >= 0 && line != m_cursorLine)
        gotoLine(line, 0, 1);
}

int CBrowser::ReadAreasFromFile()
{
    IFileStatus titleFile;
    IFileStatus listFile;
    if (!QueryFileStatus(m_alias->AreasFileName(), titleFile) || !QueryFileStatus(listPath(), listFile))
        return 0;
    // Only the modification times count: the status-change time moves with
    // every change of mode or name and says nothing about the content.
    if (titleFile.lastWrite < listFile.lastWrite) {
        const IResourceLibrary& strings = IApplication::current().userResourceLibrary();
        const IString question = strings.loadString(titlesOlderString) + "\n" + strings.loadString(titlesStaleString) +
                                 "\n" + strings.loadString(rescanQuestionString);
        if (IMessageBox(this).show(question, IMessageBox::yesNoButton | IMessageBox::queryIcon) == IMessageBox::yes) {
            (new CTitleReaderDlg(m_navigator.get(), m_alias->AreaHdr(), &m_areaTitles, this))->showModally();
            SaveTitleList();
            postStatus(CBrowserWindow::fileSizeField, static_cast<unsigned long>(m_navigator->FileSize()));
            postStatus(CBrowserWindow::lineField, static_cast<unsigned long>(m_cursorLine + 1));
            return 0;
        }
    }
    return AreaTitleFile::Read(*m_alias, m_areaTitles) ? 1 : 0;
}

void CBrowser::SaveTitleList()
{
    if (!AreaTitleFile::Save(*m_alias, m_areaTitles)) {
        IMessageBox(this).show(IResourceId(titleFileFailedString), IMessageBox::okButton | IMessageBox::errorIcon);
        return;
    }
    // The alias list stores the new name at once and only then lets the old
    // file go, so that ALIAS.DAT never names a file that is gone.
    m_frame.sendEvent(CBrowserWindow::aliasChangedId, IEventParameter1(m_alias));
}
