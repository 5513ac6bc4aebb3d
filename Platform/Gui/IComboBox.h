#pragma once
// IComboBox: an entry field with a list of items, counted from 0, each of
// which can carry a handle. Its text is the window's text: what the entry
// field shows, typed or picked. An index that is not in the list raises
// IInvalidParameter.

#include "IWindow.h"

class IComboBox : public IWindow {
public:
    static constexpr long notFound = -1;

    IComboBox(unsigned long id, IWindow* parent);

    unsigned long count() const;
    unsigned long addAsLast(const char* text);
    unsigned long add(unsigned long index, const char* text);
    IComboBox& remove(unsigned long index);
    IComboBox& removeAll();
    IString itemText(unsigned long index) const;
    IComboBox& setItemHandle(unsigned long index, unsigned long handle);
    unsigned long itemHandle(unsigned long index) const;

    // The selected item, or notFound.
    long selection() const;
    IComboBox& select(unsigned long index);
    IComboBox& deselectAll();

    // The most characters the user can type.
    IComboBox& setLimit(unsigned long limit);
    unsigned long limit() const;
};
