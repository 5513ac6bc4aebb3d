#pragma once
// The report at start of a settings file that is there but could not be read.

class CConfig;

// When settings' last Read found Vesk2.Cfg but could not read it, tells the
// user in a message box on the desktop which file it is, why, and that the
// program goes on with its defaults and leaves the file alone; nothing
// otherwise. Needs the application's resource library.
void ReportUnreadableSettings(const CConfig& settings);
