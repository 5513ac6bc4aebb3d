#pragma once
// CPrgStartDlg: runs an outside program through StartProgram on the dialog's
// own thread, so that the user interface stays responsive while it works, and
// closes when the program has ended. It always ends with 2; its owner then
// reads ReturnCode() and, after a 0 there, ExitCode(). A close request while
// the program runs ends the program (and its process group); the dialog
// closes once it is gone, with ECANCELED as the return code.

#include "IString.h"
#include "ThreadDlg.h"

#include <vector>

class CPrgStartDlg : public CThreadDlg {
public:
    static constexpr unsigned long dialogId = 33;

    // arguments[0] is the program; it runs in workingDirectory (empty: the
    // program's own). Background: nothing of the program is shown.
    CPrgStartDlg(const std::vector<IString>& arguments, const char* workingDirectory, IWindow* owner,
                 int background);
    ~CPrgStartDlg() override;

    int Run() override;

    // What StartProgram returned, and the program's exit code.
    int ReturnCode() const { return m_returnCode; }
    int ExitCode() const { return m_exitCode; }

private:
    std::vector<IString> m_arguments;
    IString m_workingDirectory;
    int m_returnCode = 0;
    int m_exitCode = 0;
    int m_background;
};
