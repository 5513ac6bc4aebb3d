#pragma once
// RosterScenario: the real ROSTER program building FILES.VSK anew from the
// file areas FILES.CTL names, where an index of an older state of the areas
// lies. The index is replaced whole or left as it was; a build that could not
// write its file ends with exit code 1.

#include "VersionedScenario.h"

class RosterScenario : public VersionedScenario {
public:
    std::string name() const override { return "ROSTER FILES.VSK"; }
    void prepare(const std::filesystem::path& dir) override;
    // Runs ROSTER in dir in place of the child; its exit code.
    int write(const std::filesystem::path& dir) override;

private:
    // The area's files, with fixed dates so that every build indexes the same.
    static void makeArea(const std::filesystem::path& dir, const char* prefix, int count);

    std::string m_oldIndex;
};
