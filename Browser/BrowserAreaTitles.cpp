// The browser view's area titles: the area-title list and the area-title file.
#include "Browser.h"

#include "AreaTitleFile.h"
#include "TitleListDlg.h"

#include "Alias.h"
#include "Config.h"

#include "FileStatus.h"

#include "IMessageBox.h"
#include "WindowMessages.h"

namespace {

constexpr unsigned long areaHeaderMissingString = 5048;
constexpr unsigned long titleFileFailedString = 5052;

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
    if (!AreaTitleFile::IsOwnFile(m_alias->AreasFileName()) ||
        !QueryFileStatus(m_alias->AreasFileName(), titleFile) || !QueryFileStatus(listPath(), listFile))
        return 0;
    return AreaTitleFile::Read(*m_alias, m_areaTitles) ? 1 : 0;
}

void CBrowser::SaveTitleList()
{
    if (!AreaTitleFile::Save(*m_alias, m_areaTitles))
        IMessageBox(this).show(IResourceId(titleFileFailedString), IMessageBox::okButton | IMessageBox::errorIcon);
}
