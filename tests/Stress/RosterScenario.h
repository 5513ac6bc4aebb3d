#pragma once
// RosterScenario: ROSTER building FILES.VSK anew from the file areas
// FILES.CTL names, where an index of an older state of the areas lies. The
// old index comes from the ROSTER program; the build under test is ROSTER's
// own build run in the child, where the stress program sees its calls. The
// index is replaced whole or left as it was; a build that could not write
// its file ends with exit code 1.

#include "VersionedScenario.h"

class RosterScenario : public VersionedScenario {
public:
    std::string name() const override { return "ROSTER FILES.VSK"; }
    void prepare(const std::filesystem::path& dir) override;
    // Builds the index in dir as ROSTER does; its exit code.
    int write(const std::filesystem::path& dir) override;

private:
    // The area's files, with fixed dates so that every build indexes the same.
    static void makeArea(const std::filesystem::path& dir, const char* prefix, int count);

    std::string m_oldIndex;
};
