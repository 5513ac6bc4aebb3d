#pragma once
// CProductInfoDlg: the modal product-information dialog, which names the user
// the program is registered for.

#include "ICommandHandler.h"
#include "IFrameWindow.h"
#include "IStaticText.h"

class CProductInfoDlg : public IFrameWindow {
public:
    // Built from its template with the desktop as parent and owner as owner,
    // centred on the desktop.
    explicit CProductInfoDlg(IWindow* owner);
    ~CProductInfoDlg() override;

    // Shows the registration text followed by the user's name.
    void WriteData();
    // Ends the dialog with 1.
    void OnOK();

private:
    class CCommandHandler : public ICommandHandler {
    public:
        explicit CCommandHandler(CProductInfoDlg* dialog) : m_dialog(dialog) {}

    protected:
        bool command(ICommandEvent& event) override;

    private:
        CProductInfoDlg* m_dialog;
    };

    IStaticText m_text;
    CCommandHandler m_handler;
};
