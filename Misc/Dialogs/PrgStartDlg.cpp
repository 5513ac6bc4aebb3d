/*
 * Runs StartProgram on the dialog's thread and keeps its return code and the program's exit code
 * for the owner to read after the dialog ends.
 */
#include "PrgStartDlg.h"

#include "StartProgram.h"

CPrgStartDlg::CPrgStartDlg(const std::vector<IString>& arguments, const char* workingDirectory, IWindow* owner,
                           int background)
    : CThreadDlg(dialogId, owner),
      m_arguments(arguments),
      m_workingDirectory(workingDirectory),
      m_background(background)
{
    centerOnParent();
}

CPrgStartDlg::~CPrgStartDlg()
{
    Stop(1);
}

int CPrgStartDlg::Run()
{
    // The callback lets StartProgram see a stop request while the program runs.
    m_returnCode =
        StartProgram(m_arguments, m_workingDirectory, &m_exitCode, m_background, [this] { return StopRequested(); });
    return m_returnCode;
}
