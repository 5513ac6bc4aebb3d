#pragma once
// The class library's exception family: an error id, a stack of texts (the last
// one added on top), the locations it passed through, an error group and a
// severity. Windows show escaping exceptions by name(), errorId() and text().

#include "IString.h"

#include <exception>
#include <vector>

class IExceptionLocation {
public:
    IExceptionLocation(const char* fileName = nullptr, const char* functionName = nullptr,
                       unsigned long lineNumber = 0);

    const char* fileName() const { return m_fileName; }
    const char* functionName() const { return m_functionName; }
    unsigned long lineNumber() const { return m_lineNumber; }

private:
    IString m_fileName;
    IString m_functionName;
    unsigned long m_lineNumber;
};

class IException : public std::exception {
public:
    enum Severity { unrecoverable, recoverable };

    explicit IException(const char* errorText, unsigned long errorId = 0,
                        Severity severity = unrecoverable);
    ~IException() override;

    // Texts are counted from the top: index 0 is the one added last.
    IException& addText(const char* errorText);
    IException& setText(const char* errorText);    // replaces the top text
    const char* text(unsigned long index = 0) const;  // null when there is no such text
    unsigned long textCount() const { return m_texts.size(); }

    unsigned long errorId() const { return m_errorId; }
    IException& setErrorId(unsigned long errorId);
    const char* errorCodeGroup() const { return m_errorCodeGroup; }
    IException& setErrorCodeGroup(const char* group);

    Severity severity() const { return m_severity; }
    IException& setSeverity(Severity severity);
    bool isRecoverable() const { return m_severity == recoverable; }

    IException& addLocation(const IExceptionLocation& location);
    unsigned long locationCount() const { return m_locations.size(); }
    const IExceptionLocation* locationAtIndex(unsigned long index) const;  // null past the end

    // The class name, "IException" for this class.
    virtual const char* name() const;
    // The top text, or "" when there is none.
    const char* what() const noexcept override;

private:
    std::vector<IString> m_texts;
    std::vector<IExceptionLocation> m_locations;
    IString m_errorCodeGroup;
    unsigned long m_errorId;
    Severity m_severity;
};

// A resource or a system service could not be used.
class IAccessError : public IException {
public:
    using IException::IException;
    const char* name() const override;
};

// A caller passed an argument that the operation cannot take.
class IInvalidParameter : public IException {
public:
    using IException::IException;
    const char* name() const override;
};

// The operation cannot be done on the object in its present state.
class IInvalidRequest : public IException {
public:
    using IException::IException;
    const char* name() const override;
};

// A collection that takes one element per key was given a second, different
// element for a key it already holds.
class IKeyAlreadyExistsException : public IException {
public:
    using IException::IException;
    const char* name() const override;
};

// Throws exception after recording where it was raised.
#define ITHROW(exception)                                                               \
    do {                                                                                \
        auto iThrown_ = (exception);                                                    \
        iThrown_.addLocation(IExceptionLocation(__FILE__, __PRETTY_FUNCTION__, __LINE__)); \
        throw iThrown_;                                                                 \
    } while (0)

// Checks a condition on the arguments (IInvalidParameter) or on the state
// (IInvalidRequest); the text of a failure is the condition as written.
#define IASSERTPARM(test) \
    do { if (!(test)) ITHROW(IInvalidParameter(#test, 0, IException::recoverable)); } while (0)
#define IASSERTSTATE(test) \
    do { if (!(test)) ITHROW(IInvalidRequest(#test, 0, IException::recoverable)); } while (0)
