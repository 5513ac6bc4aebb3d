/*
 * Completes FidoNet addresses typed into an entry field. The field acts as its own focus handler,
 * and a separate handler takes the message it posts to itself. Losing the focus posts that
 * message, and PostProcess then rewrites the text relative to the base address.
 */
#include "FidoAddrEntryField.h"

#include "FidoAddrRange.h"

#include "IHandler.h"

// Runs the field's post-processing when its message arrives.
class CFidoAddrEntryFieldHandler : public IHandler {
public:
    explicit CFidoAddrEntryFieldHandler(CFidoAddrEntryField& field) : m_field(field) {}

protected:
    bool dispatchHandlerEvent(IEvent& event) override
    {
        // Other events are left to the remaining handlers.
        if (event.eventId() != CFidoAddrEntryField::postProcessId)
            return false;
        m_field.PostProcess();
        return true;
    }

private:
    CFidoAddrEntryField& m_field;
};

CFidoAddrEntryField::CFidoAddrEntryField(unsigned long id, IWindow* parent)
    : IEntryField(id, parent), m_handler(std::make_unique<CFidoAddrEntryFieldHandler>(*this))
{
    // Both handlers are attached here and detached in the destructor while the field still exists.
    m_handler->handleEventsFor(this);
    handleEventsFor(this);
}

CFidoAddrEntryField::~CFidoAddrEntryField()
{
    stopHandlingEventsFor(this);
    m_handler->stopHandlingEventsFor(this);
}

CFidoAddrEntryField& CFidoAddrEntryField::SetBaseAddress(const CFidoAddr& base)
{
    m_base = base;
    return *this;
}

CFidoAddrEntryField& CFidoAddrEntryField::SetBaseAddress(const char* base)
{
    m_base = base;
    return *this;
}

CFidoAddr CFidoAddrEntryField::Address() const
{
    IString input = text();
    CFidoAddr address;
    // strip works on the local copy, so the field's own text is not changed.
    address.ParseString(input.strip(), m_base);
    return address;
}

bool CFidoAddrEntryField::IsInRange() const
{
    return FidoAddrNumbersFit(text());
}

void CFidoAddrEntryField::adjustText(IString& text) const
{
    // An all-blank text becomes empty and is not parsed.
    text.strip();
    if (text.length() == 0)
        return;
    CFidoAddr address;
    address.ParseString(text, m_base);
    text = address.AsString();
}

void CFidoAddrEntryField::PostProcess()
{
    IString input = text();
    // A blank text or one with a number outside 0 to 65535 is left as typed.
    if (input.strip().length() == 0 || !FidoAddrNumbersFit(input))
        return;
    CFidoAddr address;
    address.ParseString(input, m_base);
    // An address still without a zone after completion clears the field.
    setText(address.Zone() != 0 ? address.AsString() : "");
}

bool CFidoAddrEntryField::lostFocus(IControlEvent& event)
{
    IFocusHandler::lostFocus(event);
    // Posting instead of completing at once lets the focus change finish first.
    postEvent(postProcessId);
    return true;
}
