#pragma once
// CPageBrowser: the notebook page with the defaults of the file-list browser:
// the priority of its list reader, the font of new aliases (a face and a size
// of those the system offers for character-cell windows), whether browser
// windows appear in the task list, the pattern that finds new files in a
// list, and, through the colours dialog, the colours of new aliases. The
// colours go into config as soon as that dialog is confirmed; the rest when
// the page stores.

#include "SetupPage.h"

#include "ICheckBox.h"
#include "IComboBox.h"
#include "IEntryField.h"
#include "INumericSpinButton.h"
#include "ISelectHandler.h"

class CPageBrowser : public CSetupPage {
public:
    explicit CPageBrowser(INotebook* notebook);
    ~CPageBrowser() override;

    void WriteData() override;
    // The size text is read as height "x" width; the face and size are
    // stored as typed, whether or not the system has such a font.
    void ReadData() override;
    // Edits a copy of the default colours in the colours dialog; OK puts
    // them into config at once.
    void OnColors();
    // Another face was picked: its sizes are listed, and the size text stays
    // when the face has that size too, else the face's first size is taken.
    void OnFontSelect();

protected:
    bool OnCommand(unsigned long commandId) override;

private:
    class CSelectHandler : public ISelectHandler {
    public:
        explicit CSelectHandler(CPageBrowser* page) : m_page(page) {}

    protected:
        bool selected(IControlEvent& event) override;

    private:
        CPageBrowser* m_page;
    };

    // Lists each face the system offers once per run of its fonts.
    void fillFontNames();
    // Lists the sizes of the face in the face box.
    void fillFontSizes();

    IComboBox m_prioClass;
    INumericSpinButton m_prioLevel;
    IComboBox m_fontName;
    IComboBox m_fontSize;
    ICheckBox m_inTaskList;
    IEntryField m_newFilePattern;
    CSelectHandler m_select;
};
