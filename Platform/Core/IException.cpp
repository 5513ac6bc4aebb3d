/*
 * Implements the exception's text stack, its locations and its settings. Every setter returns the
 * exception itself so that calls chain, as ITHROW does with addLocation just before throwing.
 * Texts are stored oldest first, and text() and what() read them from the back so that the newest
 * is on top.
 */
#include "IException.h"

IExceptionLocation::IExceptionLocation(const char* fileName, const char* functionName,
                                       unsigned long lineNumber)
    : m_fileName(fileName), m_functionName(functionName), m_lineNumber(lineNumber)
{
}

IException::IException(const char* errorText, unsigned long errorId, Severity severity)
    : m_errorId(errorId), m_severity(severity)
{
    // A null text leaves the stack empty: what() then gives "" and text(0) gives null.
    if (errorText)
        m_texts.emplace_back(errorText);
}

IException::~IException() = default;

IException& IException::addText(const char* errorText)
{
    m_texts.emplace_back(errorText);
    return *this;
}

IException& IException::setText(const char* errorText)
{
    // On an empty stack there is no top text to replace, so the text is pushed instead.
    if (m_texts.empty())
        m_texts.emplace_back(errorText);
    else
        m_texts.back() = errorText;
    return *this;
}

const char* IException::text(unsigned long index) const
{
    if (index >= m_texts.size())
        return nullptr;
    // With texts a, b and c added in that order, index 0 gives c and index 2 gives a.
    return m_texts[m_texts.size() - 1 - index];
}

IException& IException::setErrorId(unsigned long errorId)
{
    m_errorId = errorId;
    return *this;
}

IException& IException::setErrorCodeGroup(const char* group)
{
    m_errorCodeGroup = group;
    return *this;
}

IException& IException::setSeverity(Severity severity)
{
    m_severity = severity;
    return *this;
}

IException& IException::addLocation(const IExceptionLocation& location)
{
    // Locations keep the order they were added in, so index 0 is the first one recorded.
    m_locations.push_back(location);
    return *this;
}

const IExceptionLocation* IException::locationAtIndex(unsigned long index) const
{
    return index < m_locations.size() ? &m_locations[index] : nullptr;
}

const char* IException::name() const
{
    return "IException";
}

const char* IException::what() const noexcept
{
    // An empty stack gives "" rather than null.
    return m_texts.empty() ? "" : static_cast<const char*>(m_texts.back());
}

const char* IAccessError::name() const
{
    return "IAccessError";
}

const char* IInvalidParameter::name() const
{
    return "IInvalidParameter";
}

const char* IInvalidRequest::name() const
{
    return "IInvalidRequest";
}

const char* IKeyAlreadyExistsException::name() const
{
    return "IKeyAlreadyExistsException";
}
