#pragma once
// IContainerControl: a list of records (IContainerObject) in details view:
// one row per record, one column per IContainerColumn, headings on top. One
// record at a time has the cursor; it is the selected one, unless the
// container allows extended selection. Records can carry the in-use
// emphasis (drawn hatched), be sorted with a comparison, and the drawing can
// be switched off while many records arrive.
//
// The container tells its handlers (ICnrHandler, ICnrMenuHandler,
// ICnrDropHandler) about cursor changes, opened records, help and pop-up
// menu requests and dropped files. Commands that reach the container (from
// its pop-up menu) and that no handler takes go on to its owner.

#include "IWindow.h"

#include <functional>
#include <memory>
#include <vector>

class IContainerColumn;
class IContainerObject;
class ContainerView;

class IContainerControl : public IWindow {
public:
    // A new container in parent, reporting to owner.
    IContainerControl(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect = IRectangle());
    // Deletes the records and columns it was told to delete; the others are
    // only taken out.
    ~IContainerControl() override;

    // Records. addObject appends after the last record; removeObject takes a
    // record out without deleting it; deleteObject does both.
    IContainerControl& addObject(IContainerObject* object);
    IContainerControl& removeObject(IContainerObject* object);
    IContainerControl& deleteObject(IContainerObject* object);
    unsigned long objectCount() const;
    // The record at a place, counted from 0 in container order; null past the end.
    IContainerObject* objectAt(unsigned long index) const;
    // The records in container order.
    const std::vector<IContainerObject*>& objects() const;
    bool containsObject(const IContainerObject* object) const;
    IContainerControl& setDeleteObjectsOnClose(bool deleteObjects = true);

    // Columns of the details view, in the order added.
    IContainerControl& addColumn(IContainerColumn* column);
    unsigned long columnCount() const;
    IContainerControl& setDeleteColumnsOnClose(bool deleteColumns = true);
    IContainerControl& showDetailsView();
    IContainerControl& showDetailsViewTitles(bool show = true);
    // The text a cell shows.
    IString columnText(const IContainerObject* object, unsigned long column) const;

    // The record with the cursor; null when there is none.
    IContainerObject* cursoredObject() const;
    // Moves the cursor to a record, which becomes the one selected record;
    // with extended selection a record selected already keeps the others
    // selected with it.
    IContainerControl& setCursor(IContainerObject* object);
    // Extended selection: the user selects several records with the Ctrl and
    // Shift keys held while clicking or moving the cursor.
    IContainerControl& setExtendedSelection(bool extended = true);
    // The selected records, in container order.
    bool isSelected(const IContainerObject* object) const;
    std::vector<IContainerObject*> selectedObjects() const;

    IContainerControl& setInUse(IContainerObject* object, bool inUse = true);
    bool isInUse(const IContainerObject* object) const;

    // Sorts the records ascending by comparison (negative: a before b); records
    // that compare equal keep their order; cursor and selection stay on their
    // records.
    using Comparison = std::function<int(const IContainerObject& a, const IContainerObject& b)>;
    IContainerControl& sort(const Comparison& comparison);

    // Drawing off and on again; switched on, the container is drawn anew.
    IContainerControl& setRefreshOff();
    IContainerControl& setRefreshOn();
    bool isRefreshOn() const;
    using IWindow::refresh;
    // Draws a record's row anew from its present fields.
    IContainerControl& refresh(const IContainerObject* object);

    // Lets files be dropped on the container (see ICnrDropHandler).
    IContainerControl& enableFileDrop(bool enable = true);

private:
    ContainerView* view() const;

    class CommandForwarder;
    std::unique_ptr<CommandForwarder> m_forwarder;
};
