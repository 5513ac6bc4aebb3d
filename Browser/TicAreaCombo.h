#pragma once
// CTicAreaCombo: the TIC-area combo box of the request item dialogs. Its list
// shows the description of every configured TIC area, in the settings'
// order; picking an entry puts that area's name into the entry field, so the
// field always holds what an item stores: the area's name, picked or typed.
// The areas of the entries are kept until the combo box goes with its dialog.

#include "TicArea.h"

#include "IComboBox.h"
#include "ISelectHandler.h"
#include "IString.h"

#include <vector>

class CTicAreaCombo : public ISelectHandler {
public:
    // The combo box with this id in the dialog, filled from the settings.
    CTicAreaCombo(unsigned long id, IWindow* dialog);
    ~CTicAreaCombo() override;
    CTicAreaCombo(const CTicAreaCombo&) = delete;
    CTicAreaCombo& operator=(const CTicAreaCombo&) = delete;

    // The entry field's text.
    IString text() const { return m_combo.text(); }
    void setText(const char* text) { m_combo.setText(text); }

protected:
    bool selected(IControlEvent& event) override;
    bool enter(IControlEvent& event) override;

private:
    // Puts the name of the picked entry's area into the entry field.
    bool showPickedName(IControlEvent& event);

    IWindow* m_dialog;
    IComboBox m_combo;
    std::vector<CTicArea> m_areas;
};
