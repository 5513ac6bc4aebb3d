/*
 * Adds Qt line edits and combo boxes to a frame's widget, each tagged with an "id" property and
 * stacked below those already there.
 */
#include "TestControls.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

template <class Control>
Control* addControl(IWindow& frame, unsigned long id)
{
    QWidget* form = frame.widget();
    // The third child (placed = 2) lands at y = 10 + 30 * 2 = 70.
    const int placed = static_cast<int>(form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size());
    auto* control = new Control(form);
    control->setProperty("id", static_cast<qulonglong>(id));
    control->setGeometry(10, 10 + 30 * placed, 300, 25);
    control->show();
    return control;
}

}  // namespace

QLineEdit* AddEntryField(IWindow& frame, unsigned long id)
{
    return addControl<QLineEdit>(frame, id);
}

QComboBox* AddComboBox(IWindow& frame, unsigned long id, bool editable)
{
    QComboBox* combo = addControl<QComboBox>(frame, id);
    combo->setEditable(editable);
    return combo;
}
