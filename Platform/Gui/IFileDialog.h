#pragma once
// IFileDialog: the dialog in which the user picks a file to open or names a
// file to save, shown modally while it is built. Its initial file name may
// hold a directory and a pattern with wildcards ("/lists/*"): the dialog opens
// in that directory and shows the files that match. It is Qt's own dialog,
// not the desktop's, so that it looks the same everywhere and tests can drive
// it without a display.

#include "IString.h"
#include "IWindow.h"

class IFileDialog : public IWindow {
public:
    class Settings {
    public:
        Settings& setTitle(const char* title);
        // A directory ending in "/", a file name or pattern, or both.
        Settings& setFileName(const char* fileName);
        // Open (the default) asks for a file that exists; save as lets the
        // user name a new one.
        Settings& setOpenDialog();
        Settings& setSaveAsDialog();

        const IString& title() const { return m_title; }
        const IString& fileName() const { return m_fileName; }
        bool isOpenDialog() const { return m_open; }

    private:
        IString m_title;
        IString m_fileName;
        bool m_open = true;
    };

    // Shows the dialog above owner and returns when the user has closed it.
    IFileDialog(IWindow* parent, IWindow* owner, const Settings& settings);
    ~IFileDialog() override;

    bool pressedOK() const { return m_pressedOK; }
    // The full name of the file chosen, in the code page; empty after Cancel.
    const IString& fileName() const { return m_fileName; }
    // False when the code page cannot hold the chosen name: fileName() then
    // names some other file, and the choice must not be used.
    bool isFileNameInCodePage() const { return m_inCodePage; }

private:
    bool m_pressedOK = false;
    IString m_fileName;
    bool m_inCodePage = true;
};
