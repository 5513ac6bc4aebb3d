#pragma once
// CHelpError: a help handler that lets every error of the help window pass
// unanswered: nothing is shown.

#include "IHelpHandler.h"

class CHelpError : public IHelpHandler {
public:
    ~CHelpError() override;

    virtual bool showError(IHelpSubitemNotFoundEvent& event);
    virtual bool HelpError(IHelpErrorEvent& event);
};
