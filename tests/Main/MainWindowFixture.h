/*
 * Base fixture for the main window tests. Its constructor saves the window rectangle, flags,
 * nodelist type, program directory and tool bar bitmap size, points the program at a fresh
 * temporary directory and clears the stored rectangle. open builds and shows a CMainWindow in
 * m_window. The destructor destroys the window before restoring the saved values.
 */
#pragma once
// A main window as VESK2 builds it, over a program directory of its own and
// with the settings it changes put back afterwards.

#include "MainWindow.h"
#include "StartUp.h"

#include "Config.h"
#include "ProductInfo.h"
#include "TempDir.h"

#include "IToolBarButton.h"

#include <gtest/gtest.h>

#include <memory>

class MainWindowTest : public testing::Test {
protected:
    MainWindowTest()
        : m_rect(config.MainWindowRect()), m_flags(config.Flags()), m_nodelistType(config.NodelistType()),
          m_directory(prgInfo.Directory()), m_bitmapSize(IToolBarButton::standardBitmapSize())
    {
        FillProductInfo(m_program.dir().c_str());
        IToolBarButton::setStandardBitmapSize(ISize(25, 24));
        // An empty rectangle makes open place the window at its default of 0,0,359,279.
        config.SetMainWindowRect(IRectangle());
    }

    ~MainWindowTest() override
    {
        m_window.reset();
        config.SetMainWindowRect(m_rect);
        config.SetFlags(m_flags);
        config.SetNodelistType(m_nodelistType);
        prgInfo.SetDirectory(m_directory);
        IToolBarButton::setStandardBitmapSize(m_bitmapSize);
    }

    CMainWindow& open()
    {
        m_window = std::make_unique<CMainWindow>();
        m_window->show();
        return *m_window;
    }

    TempDir m_program;
    std::unique_ptr<CMainWindow> m_window;

private:
    IRectangle m_rect;
    uint32_t m_flags;
    int32_t m_nodelistType;
    IString m_directory;
    ISize m_bitmapSize;
};
