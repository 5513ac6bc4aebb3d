#include "LockPlaceReport.h"

#include "StartUp.h"

#include "FileErrorText.h"

#include "IApplication.h"
#include "IMessageBox.h"
#include "IWindow.h"

#include "CodePage437.h"
#include "ISharedResource.h"
#include "IStringTable.h"

#include <cstdio>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr unsigned long notStartingText = 5142;
constexpr unsigned long cannotLockHereText = 5143;
constexpr unsigned long ownerText = 5144;
constexpr unsigned long linkOwnerText = 5145;
constexpr unsigned long lockedInsteadText = 5146;
constexpr unsigned long noSubstituteText = 5147;
constexpr unsigned long removeAdviceText = 5148;
constexpr unsigned long runtimeAdviceText = 5149;

constexpr long accountBufferSize = 16384;

IString Text(unsigned long id)
{
    return IStringTable::loadUserString(id);
}

// The name of the account with that user id; its number when it has none.
IString AccountName(long uid)
{
    std::vector<char> buffer(accountBufferSize);
    struct passwd account;
    struct passwd* found = nullptr;
    if (getpwuid_r(static_cast<uid_t>(uid), &account, buffer.data(), buffer.size(), &found) == 0 && found)
        return found->pw_name;
    return IString(uid);
}

// Which directory cannot hold the lock, whose it is and why.
IString FaultText(const SystemObjectDirectoryFault& fault)
{
    IString text = Text(cannotLockHereText) + "\n" + fault.folder;
    if (fault.owner >= 0)
        text += "\n" + IString::format(Text(fault.isLink ? linkOwnerText : ownerText),
                                       static_cast<const char*>(AccountName(fault.owner)));
    if (fault.error != 0)
        text += "\n" + WriteErrorText(fault.error);
    return text;
}

// What the user can do about it, after an empty line; empty when the reason
// says it all.
IString AdviceText(const SystemObjectDirectoryFault& fault)
{
    if (fault.inRuntimeDirectory)
        return "\n\n" + Text(runtimeAdviceText);
    if (fault.error == 0)
        return "\n\n" + Text(removeAdviceText);
    return IString();
}

void Report(const IString& text, const IMessageBox::Style& icon)
{
    std::fprintf(stderr, "%s\n", FromCp437ToUtf8(text).c_str());
    if (IApplication::hasScreen())
        IMessageBox(IWindow::desktopWindow()).setTitle(productName).show(text, IMessageBox::okButton | icon);
}

}  // namespace

void ReportSubstituteLock(const ISharedResource& lock)
{
    if (lock.substituteDirectory().length() == 0)
        return;
    const SystemObjectDirectoryFault& fault = lock.directoryFault();
    Report(FaultText(fault) + "\n\n" + Text(lockedInsteadText) + "\n" + lock.substituteDirectory() +
               AdviceText(fault),
           IMessageBox::warningIcon);
}

void ReportNoLock(const ISharedResource& lock, unsigned long error, int argc, char* argv[])
{
    IStringTable::setUserLibrary(resourceLibraryName);
    const SystemObjectDirectoryFault& fault = lock.directoryFault();
    IString text = Text(notStartingText) + " ";
    if (fault.folder.length() && lock.substituteDirectory().length() == 0)
        text += FaultText(fault) + "\n\n" + Text(noSubstituteText) + AdviceText(fault);
    else
        text += WriteErrorText(static_cast<int>(error));

    if (!IApplication::hasScreen()) {
        Report(text, IMessageBox::errorIcon);
        return;
    }
    IApplication& application = IApplication::current();
    application.setArgs(argc, argv).setUserResourceLibrary(resourceLibraryName);
    Report(text, IMessageBox::errorIcon);
    application.end();
}
