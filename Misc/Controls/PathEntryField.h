#pragma once
// CPathEntryField: an entry field for a directory or a file path that tidies
// the path once the focus has left it. A directory field ends in exactly one
// "/" afterwards and offers to create a directory that does not exist; a file
// field loses a "/" at its end. The work runs when the field's own
// post-processing message arrives, after the focus change, so that its
// question can be shown safely.

#include "IEntryField.h"
#include "IFocusHandler.h"

#include <memory>

class CPathEntryFieldHandler;

class CPathEntryField : public IEntryField, public IFocusHandler {
public:
    // Posted by the field to itself when it has lost the focus.
    static constexpr unsigned long postProcessId = 0x1064;
    static constexpr unsigned long textLimit = 260;

    // Wraps the entry field of a dialog; isFile 0 makes a directory field.
    CPathEntryField(unsigned long id, IWindow* parent, int isFile);
    ~CPathEntryField() override;

    // Tidies the path; does nothing while the parent window is disabled or
    // while the field's own question is open (which takes the focus and so
    // brings another post-processing message).
    void PostProcess();

protected:
    bool lostFocus(IControlEvent& event) override;

private:
    // Asks whether to create the missing directory and does so on Yes.
    void offerToCreate(const IString& path);

    int m_isFile;
    bool m_asking = false;
    std::unique_ptr<CPathEntryFieldHandler> m_handler;
};
