#pragma once

#include "ICommandHandler.h"

#include <utility>
#include <vector>

// Records each command with its source and marks it handled.
class CommandLog : public ICommandHandler {
public:
    std::vector<std::pair<unsigned long, unsigned short>> seen;

protected:
    bool command(ICommandEvent& event) override
    {
        seen.emplace_back(event.commandId(), event.source());
        return true;
    }
};
