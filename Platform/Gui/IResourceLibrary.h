#pragma once
// IResourceLibrary: a resource file compiled from Resources/ and loaded by
// name from the directory of the executable: "VESK2" is the file VESK2.rcc,
// a name with an extension ("Vesk2.Hlp") the file of that very name. Its
// dialog templates, frames, bitmaps, icons and help panels are found by
// number, and so are its strings, which come from the library's string table
// (IStringTable) beside it. A library that could not be loaded holds nothing.

#include "IBitmapHandle.h"
#include "IPointerHandle.h"
#include "IString.h"
#include "IStringTable.h"

class QWidget;

class IResourceLibrary {
public:
    // No library: every look-up finds nothing.
    IResourceLibrary() = default;
    explicit IResourceLibrary(const char* name);

    const IString& name() const { return m_name; }
    bool isLoaded() const { return m_loaded; }

    // The text of a string; empty when the library holds none with this id.
    IString loadString(unsigned long id) const { return m_strings.loadString(id); }
    bool hasString(unsigned long id) const { return m_strings.hasString(id); }

    // A bitmap or an icon by id, loaded once; a null handle when the library
    // holds none with this id.
    IBitmapHandle loadBitmap(unsigned long id) const;
    IPointerHandle loadIcon(unsigned long id) const;

    // Whether the library holds a resource of a kind by number.
    bool hasDialog(unsigned long id) const;
    bool hasFrame(unsigned long id) const;
    bool hasBitmap(unsigned long id) const;
    bool hasIcon(unsigned long id) const;
    bool hasHelpPanel(unsigned long id) const;

    // The help panel that a help table gives a window (by the id of its frame
    // resource or dialog template); 0 when the table has none.
    unsigned long helpPanel(unsigned long tableId, unsigned long windowId) const;

    // The Qt resource path of a resource: kind is "dialog", "frame", "bitmap",
    // "icon", "helptable", "panel" or "menu". Empty when there is none.
    IString path(const char* kind, unsigned long id) const;
    // Builds the widgets of a dialog template or frame resource; null when the
    // library holds none. For the layer.
    QWidget* loadWidget(const char* kind, unsigned long id) const;

private:
    IString m_name;
    IString m_root;
    bool m_loaded = false;
    IStringTable m_strings;
};
