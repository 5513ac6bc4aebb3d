/*
 * Builds the text that tells why the program's lock could not go into its usual directory, whether
 * a substitute directory took it or the program cannot start. The text always goes to standard
 * error and, where there is a screen, into a message box. ReportNoLock sets the string library
 * itself and makes the application only to show the box, then ends it.
 */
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
constexpr unsigned long noHomeText = 5150;
constexpr unsigned long othersMayChangeText = 5151;

constexpr long accountBufferSize = 16384;

IString Text(unsigned long id)
{
    return IStringTable::loadUserString(id);
}

// The name of the account with that user id; its number when it has none.
IString AccountName(long uid)
{
    // When the account lookup fails, or the account does not fit the buffer, the numeric id is
    // shown instead.
    std::vector<char> buffer(accountBufferSize);
    struct passwd account;
    struct passwd* found = nullptr;
    if (getpwuid_r(static_cast<uid_t>(uid), &account, buffer.data(), buffer.size(), &found) == 0 && found)
        return found->pw_name;
    return IString(uid);
}

// The directory that cannot hold the lock, whose it is and why.
IString FaultDetails(const SystemObjectDirectoryFault& fault)
{
    // An empty folder gets the no-home text and no further details.
    if (fault.folder.length() == 0)
        return Text(noHomeText);
    IString text = fault.folder;
    // A negative owner means none is known, and that line is left out.
    if (fault.owner >= 0)
        text += "\n" + IString::format(Text(fault.isLink ? linkOwnerText : ownerText),
                                       static_cast<const char*>(AccountName(fault.owner)));
    if (fault.othersMayChange)
        text += "\n" + Text(othersMayChangeText);
    if (fault.error != 0)
        text += "\n" + WriteErrorText(fault.error);
    return text;
}

IString FaultText(const SystemObjectDirectoryFault& fault)
{
    return Text(cannotLockHereText) + "\n" + FaultDetails(fault);
}

// What the user can do about it, after an empty line; empty when the reason
// says it all.
IString AdviceText(const SystemObjectDirectoryFault& fault)
{
    // Runtime-directory advice wins over the others; with no error code the remove advice is
    // given; with an error code the error text already says enough.
    if (fault.inRuntimeDirectory)
        return "\n\n" + Text(runtimeAdviceText);
    if (fault.error == 0)
        return "\n\n" + Text(removeAdviceText);
    return IString();
}

void ToErrorStream(const IString& text)
{
    // Strings are kept in code page 437 and converted to UTF-8 for the terminal.
    std::fprintf(stderr, "%s\n", FromCp437ToUtf8(text).c_str());
    std::fflush(stderr);
}

void ShowBox(const IString& text, const IMessageBox::Style& icon)
{
    IMessageBox(IWindow::desktopWindow()).setTitle(productName).show(text, IMessageBox::okButton | icon);
}

}  // namespace

void ReportSubstituteLock(const ISharedResource& lock)
{
    // Without a substitute directory there is nothing to report here.
    if (lock.substituteDirectory().length() == 0)
        return;
    const SystemObjectDirectoryFault& fault = lock.directoryFault();
    const IString text =
        FaultText(fault) + "\n\n" + Text(lockedInsteadText) + "\n" + lock.substituteDirectory() + AdviceText(fault);
    ToErrorStream(text);
    if (IApplication::hasScreen())
        ShowBox(text, IMessageBox::warningIcon);
}

void ReportNoLock(const ISharedResource& lock, unsigned long error, int argc, char* argv[])
{
    // Set first so that Text can load the strings.
    IStringTable::setUserLibrary(resourceLibraryName);
    const SystemObjectDirectoryFault& fault = lock.directoryFault();
    IString text = Text(notStartingText) + " ";
    // When the folder is known and no substitute could be found, both faults are reported;
    // otherwise only the error code's text is.
    if (fault.folder.length() && lock.substituteDirectory().length() == 0)
        text += FaultText(fault) + "\n\n" + Text(noSubstituteText) + "\n" + FaultDetails(lock.substituteFault())
                + AdviceText(fault);
    else
        text += WriteErrorText(static_cast<int>(error));

    // Told before the application is made, which ends the process where the
    // display it is given cannot be reached.
    ToErrorStream(text);
    if (!IApplication::hasScreen())
        return;
    IApplication& application = IApplication::current();
    // The application exists only to show this box and is ended right after it.
    application.setArgs(argc, argv).setUserResourceLibrary(resourceLibraryName);
    ShowBox(text, IMessageBox::errorIcon);
    application.end();
}
