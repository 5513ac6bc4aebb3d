#pragma once
// CRegionsDlg: the modal dialog in which the user edits the names of the
// tariff regions. Tariffs and aliases refer to a region by its position in
// the list: renaming keeps the position, deleting moves the later regions
// one position down. OK (1) writes the rows into the given list; Cancel (2)
// leaves it.

#include "ICommandHandler.h"
#include "IEntryField.h"
#include "IFrameWindow.h"
#include "IListBox.h"
#include "ISelectHandler.h"
#include "ISequence.h"
#include "IString.h"

class CRegionsDlg : public IFrameWindow {
public:
    // Built from its template with the desktop as parent, centred, showing regions.
    CRegionsDlg(ISequence<IString>& regions, IWindow* owner);
    ~CRegionsDlg() override;

    void WriteData();
    void ReadData();
    // Appends the field's text unless it is empty.
    void OnAdd();
    // The selected row takes the field's text unless it is empty.
    void OnChange();
    // Removes the selected row and selects its neighbour.
    void OnDelete();
    // The field shows the selected row.
    void OnSelect();

private:
    class CCommandHandler : public ICommandHandler {
    public:
        explicit CCommandHandler(CRegionsDlg* dialog) : m_dialog(dialog) {}

    protected:
        bool command(ICommandEvent& event) override;

    private:
        CRegionsDlg* m_dialog;
    };

    class CSelectHandler : public ISelectHandler {
    public:
        explicit CSelectHandler(CRegionsDlg* dialog) : m_dialog(dialog) {}

    protected:
        bool selected(IControlEvent& event) override;

    private:
        CRegionsDlg* m_dialog;
    };

    ISequence<IString>& m_regions;
    IEntryField m_name;
    IListBox m_list;
    CCommandHandler m_commands;
    CSelectHandler m_select;
};
