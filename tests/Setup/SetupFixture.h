#pragma once
// A settings dialog over a fresh temporary program directory: config holds
// its defaults, prgInfo names the program and points at the directory, so
// Vesk2.Cfg is written there. Pages are reached by their place in the
// notebook, controls by their id within a page.

#include "Config.h"
#include "INotebook.h"
#include "SetupDlg.h"
#include "SetupPage.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class SetupFixture : public ::testing::Test {
protected:
    SetupFixture();
    ~SetupFixture() override;

    // Builds the dialog as the main window does: on its own, without help.
    CSetupDlg& open();
    // Destroys the dialog: the pages store and Vesk2.Cfg is written.
    void close() { m_dialog.reset(); }

    INotebook& notebook() const;
    // The page at a place of the notebook, counted from 0.
    CSetupPage& page(unsigned long index) const;

    // The settings that Vesk2.Cfg holds now.
    static std::unique_ptr<CConfig> readBack();
    static std::vector<std::string> addresses(const CConfig& settings);
    static IString Text(unsigned long id);

    std::string settingsFile() const { return (m_dir / "Vesk2.Cfg").string(); }

    TempDir m_dir;
    std::unique_ptr<CSetupDlg> m_dialog;
};

// Page places in the notebook.
enum PagePlace : unsigned long { userPage, mailerPage, addressPage, pathsPage, unpackersPage, chargesPage,
                                 ticAreasPage, browserPage, optionsPage };
