#pragma once
// IResourceId: a resource by number in a resource library; the user resource
// library (IApplication::userResourceLibrary) unless another is named.

class IResourceLibrary;

class IResourceId {
public:
    explicit IResourceId(unsigned long id, const IResourceLibrary* library = nullptr) : m_id(id), m_library(library) {}

    unsigned long id() const { return m_id; }
    const IResourceLibrary& resourceLibrary() const;

private:
    unsigned long m_id;
    const IResourceLibrary* m_library;
};
