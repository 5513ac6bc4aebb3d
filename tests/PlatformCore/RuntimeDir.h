#pragma once
// Points the directory of named system objects, and the home folder that
// holds the substitute for it, at a fresh temporary directory for one test,
// so tests never meet each other's locks and events.

#include "TempDir.h"

#include <cstdlib>
#include <optional>
#include <string>

class RuntimeDir {
public:
    RuntimeDir()
    {
        for (Variable& variable : m_variables) {
            if (const char* old = std::getenv(variable.name))
                variable.old = old;
            setenv(variable.name, m_dir.path().c_str(), 1);
        }
    }
    ~RuntimeDir()
    {
        for (const Variable& variable : m_variables) {
            if (variable.old)
                setenv(variable.name, variable.old->c_str(), 1);
            else
                unsetenv(variable.name);
        }
    }
    RuntimeDir(const RuntimeDir&) = delete;
    RuntimeDir& operator=(const RuntimeDir&) = delete;

    // Where the objects live: the directory ends in "/".
    std::string objectDir() const { return m_dir.dir() + "SEM32/"; }
    const TempDir& base() const { return m_dir; }

private:
    struct Variable {
        const char* name;
        std::optional<std::string> old;
    };

    TempDir m_dir;
    Variable m_variables[2] = {{"XDG_RUNTIME_DIR", {}}, {"HOME", {}}};
};
