#pragma once
// CFidoAddrEntryField: an entry field for a FidoNet address that completes
// partial input against a base address (typically the user's own address)
// once the focus has left it: with the base 2:240/1, 123 becomes 2:240/123.
// The completion runs when the field's own post-processing message arrives,
// after the focus change.

#include "FidoAddr.h"

#include "IEntryField.h"
#include "IFocusHandler.h"

#include <memory>

class CFidoAddrEntryFieldHandler;

class CFidoAddrEntryField : public IEntryField, public IFocusHandler {
public:
    // Posted by the field to itself when it has lost the focus.
    static constexpr unsigned long postProcessId = 0x1064;

    // Wraps the entry field of a dialog; the base address is all zero.
    CFidoAddrEntryField(unsigned long id, IWindow* parent);
    ~CFidoAddrEntryField() override;

    CFidoAddrEntryField& SetBaseAddress(const CFidoAddr& base);
    CFidoAddrEntryField& SetBaseAddress(const char* base);

    // The field's text, stripped, read relative to the base address; the field
    // does not change.
    CFidoAddr Address() const;
    // False when a number of the field's text lies outside 0 to 65535: read as
    // an address it would stand for another system (70000 reads as 4464).
    bool IsInRange() const;
    // Completes a text in place: stripped, and unless that leaves it empty,
    // read relative to the base address and written out in full.
    void adjustText(IString& text) const;
    // Completes the field's text; an address that stays without a zone empties
    // the field, a blank field is left as it is, and so is a text with a number
    // out of range, for the dialog to refuse rather than a wrong address to show.
    void PostProcess();

protected:
    bool lostFocus(IControlEvent& event) override;

private:
    CFidoAddr m_base;
    std::unique_ptr<CFidoAddrEntryFieldHandler> m_handler;
};
