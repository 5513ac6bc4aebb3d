#pragma once
// IApplication: the program's user interface as a whole: the Qt application
// behind the windows, the user resource library from which windows, menus and
// strings are loaded by number, and the message loop.

#include "IResourceLibrary.h"

#include <memory>

class QApplication;

class IApplication {
public:
    static IApplication& current();
    ~IApplication();

    // Whether windows reach a screen the user sees: by the platform the Qt
    // application runs on, or before there is one, by the one Qt would take
    // (QT_QPA_PLATFORM, else DISPLAY or WAYLAND_DISPLAY). The offscreen and
    // minimal platforms show nothing, so a modal box there would wait for ever.
    static bool hasScreen();

    // Hands the process arguments to the application; makes the Qt
    // application when there is none yet.
    IApplication& setArgs(int argc, char** argv);
    // Loads the named resource library (see IResourceLibrary) as the one every
    // later load by number uses, also IStringTable's loads of user strings.
    IApplication& setUserResourceLibrary(const char* name);
    const IResourceLibrary& userResourceLibrary() const { return m_userLibrary; }

    // Runs the message loop until the last frame window without an owner has
    // been destroyed.
    void run();
    // Ends the Qt application that setArgs made. The program calls it before
    // main returns: at exit the window system's plug-in is unloaded before
    // this object goes, and a Qt application ended after it crashes.
    void end();

private:
    IApplication() = default;

    int m_argc = 0;
    char** m_argv = nullptr;
    std::unique_ptr<QApplication> m_application;
    IResourceLibrary m_userLibrary;
};
