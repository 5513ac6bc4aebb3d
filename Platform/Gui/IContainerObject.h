#pragma once
// IContainerObject: one record of a container control. A subclass adds the
// text fields that the container's columns show and what opening the record
// does. A record is in at most one container at a time.

class IContainerControl;

class IContainerObject {
public:
    IContainerObject() = default;
    virtual ~IContainerObject();
    IContainerObject(const IContainerObject&) = delete;
    IContainerObject& operator=(const IContainerObject&) = delete;

    // Shows the record's present fields in its container.
    virtual void refresh();
    // The user opened the record in container (a double click or the Enter
    // key). The base does nothing.
    virtual void handleOpen(IContainerControl* container);

    // The container that holds the record; null when none does.
    IContainerControl* container() const { return m_container; }

private:
    friend class IContainerControl;
    friend class ContainerView;
    IContainerControl* m_container = nullptr;
};
