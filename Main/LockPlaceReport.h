#pragma once
// The reports at start when the user's directory of named objects cannot
// hold the single-instance lock (another account made its name first in
// /tmp, or XDG_RUNTIME_DIR names another account's directory): which
// directory, whose it is, what to do about it, and whether Vesk/2 keeps its
// lock in the substitute directory or does not start. Each goes to the error
// stream and, when windows reach a screen, into a message box on the desktop.

class ISharedResource;

// When lock's file lies in the substitute directory, says so and why; nothing
// otherwise. Needs the application and its resource library.
void ReportSubstituteLock(const ISharedResource& lock);

// That Vesk/2 does not start, because lock could not be made or taken for
// error (the error id of lock's IAccessError, any but ETIMEDOUT). For the
// box it makes the application from argc and argv and ends it again.
void ReportNoLock(const ISharedResource& lock, unsigned long error, int argc, char* argv[]);
