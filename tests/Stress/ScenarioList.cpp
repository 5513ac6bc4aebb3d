/*
 * Builds the scenario list in a fixed order: one request scenario per mailer, then the
 * replaced-file scenarios, then ListFileScenario and RosterScenario.
 */
#include "ScenarioList.h"

#include "ListFileScenario.h"
#include "ReplacedFileScenario.h"
#include "RequestScenario.h"
#include "RosterScenario.h"

#include "Config.h"

namespace {

void AddRequest(std::vector<std::unique_ptr<Scenario>>& scenarios, int32_t mailer, const char* mailerName)
{
    scenarios.push_back(std::make_unique<RequestScenario>(mailer, mailerName));
}

}  // namespace

std::vector<std::unique_ptr<Scenario>> AllScenarios()
{
    std::vector<std::unique_ptr<Scenario>> scenarios;
    // The same RequestScenario runs for each mailer; the name given becomes part of name(), which
    // tells their findings apart.
    AddRequest(scenarios, CConfig::mailerBinkleyTerm, "BinkleyTerm");
    AddRequest(scenarios, CConfig::mailerYuppie, "Yuppie");
    AddRequest(scenarios, CConfig::mailerCrossPoint, "CrossPoint");
    AddRequest(scenarios, CConfig::mailerFrontDoor, "FrontDoor (netmail)");
    AddRequest(scenarios, CConfig::mailerDBridge, "D'Bridge (netmail)");
    // A mailer value the program does not know: the log, TIC files and FILES.BBS only.
    AddRequest(scenarios, 10, "log/TIC/FILES.BBS only");
    // The replaced-file scenarios are moved out of their own vector into this one.
    for (std::unique_ptr<Scenario>& scenario : ReplacedFileScenarios())
        scenarios.push_back(std::move(scenario));
    scenarios.push_back(std::make_unique<ListFileScenario>());
    scenarios.push_back(std::make_unique<RosterScenario>());
    return scenarios;
}
