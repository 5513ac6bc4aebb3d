#pragma once
// IEventPayload: a heap object that a posted message owns, with the means to
// free it without knowing its type.

#include <memory>

class IEventPayload {
public:
    template <class T>
    explicit IEventPayload(std::unique_ptr<T> object)
        : m_object(object.release()), m_destroy([](void* p) { delete static_cast<T*>(p); }) {}
    ~IEventPayload() { if (m_object) m_destroy(m_object); }
    IEventPayload(const IEventPayload&) = delete;
    IEventPayload& operator=(const IEventPayload&) = delete;

    void* object() const { return m_object; }
    void* release() { void* object = m_object; m_object = nullptr; return object; }

private:
    void* m_object;
    void (*m_destroy)(void*);
};
