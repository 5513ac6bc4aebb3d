#pragma once
// Every writer of user data that the stress program drives.

#include "Scenario.h"

#include <memory>
#include <vector>

std::vector<std::unique_ptr<Scenario>> AllScenarios();
