#pragma once
// VESK2 as a process on the test's X display, and xdotool standing in for the
// user's keyboard there.

#include "TempDir.h"

#include <QProcess>
#include <QString>
#include <QStringList>

// Runs xdotool; its output, trimmed; empty when it failed.
QString Xdotool(const QStringList& arguments);
// A window of a process, by its title, once it is on the screen; empty when it does not come.
QString WaitForWindow(qint64 pid, const char* title);
// The main window, whose title starts with the program's name.
QString WaitForMainWindow(qint64 pid);
// Until the window is the one that gets the keys; false when it does not become it.
bool WaitForActiveWindow(const QString& window);
// Starts VESK2 on the test's display, over a runtime and a program directory of its own;
// the runtime directory is its home folder too.
void Start(QProcess& vesk, const TempDir& runtime, const TempDir& program);
