/*
 * Finds the setup notebook's page list among the children of the modal dialog in front, by window
 * ids.
 */
#include "SetupPageList.h"

#include "WindowData.h"

#include <QApplication>
#include <QListWidget>

namespace {

constexpr unsigned long setupDialogId = 23;
constexpr unsigned long notebookId = 24;

}  // namespace

QListWidget* SetupPageList()
{
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || WindowData::idOf(dialog) != setupDialogId)
        return nullptr;
    for (QListWidget* list : dialog->findChildren<QListWidget*>()) {
        // A list counts only when its direct parent carries the notebook's id.
        if (WindowData::idOf(list->parentWidget()) == notebookId)
            return list;
    }
    return nullptr;
}
