#pragma once
// IContainerColumn: a column of a container's details view. It shows one text
// field of the records, named by its place in the record class, under a
// heading.

#include "IContainerObject.h"
#include "IString.h"

class IContainerColumn {
public:
    // The column of a field of a record class derived from IContainerObject;
    // every record of the container must be of that class.
    template <class Object>
    explicit IContainerColumn(IString Object::*field) : m_field(static_cast<IString IContainerObject::*>(field))
    {
    }

    IContainerColumn& setHeadingText(const char* text) { m_heading = text; return *this; }
    const IString& headingText() const { return m_heading; }
    const IString& textOf(const IContainerObject& object) const { return object.*m_field; }

private:
    IString IContainerObject::*m_field;
    IString m_heading;
};
