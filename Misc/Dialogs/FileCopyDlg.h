#pragma once
// CFileCopyDlg: copies one file to a new name on its own thread while a small
// modal dialog shows both names and a growing bar. It ends by itself when the
// copy is over: with 1 after a complete copy, else with 2 and Message()
// telling why. A copy is never cancelled halfway.
//
// The target is a new file: it appears at its name only once all bytes are
// written, and only while nothing stands there. Whatever does (a file, a
// folder, a pipe, a link of anybody's, the source itself) refuses the copy and
// stays as it was; a failed copy leaves no partial file behind.

#include "IString.h"
#include "ThreadDlg.h"

#include <memory>

class CFileCopyProgressHandler;

class CFileCopyDlg : public CThreadDlg {
public:
    static constexpr unsigned long dialogId = 52;
    // Posted by the copy after each chunk with the percentage done; the bar is
    // painted on the user-interface thread.
    static constexpr unsigned long progressId = 0x1005;

    CFileCopyDlg(const char* source, const char* target, IWindow* owner);
    ~CFileCopyDlg() override;

    int Run() override;

    // The outcome in words; read after showModally has returned. A target
    // that could not be made is named, with the reason.
    IString Message() const;

    // The message that the target at path cannot be made, for the error: the
    // path, an empty line, the statement and, on a line of its own, the
    // reason (EEXIST: something of that name is there already).
    static IString TargetRefusedText(const IString& path, int error);

private:
    friend class CFileCopyProgressHandler;
    void PaintBar(int percent);

    IString m_source;
    IString m_target;
    unsigned long m_messageId;
    int m_error = 0;  // why the target could not be made
    std::unique_ptr<CFileCopyProgressHandler> m_progressHandler;
};
