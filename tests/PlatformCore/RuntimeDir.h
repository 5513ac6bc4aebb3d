#pragma once
// Points the directory of named system objects at a fresh temporary
// directory for one test, so tests never meet each other's locks and events.

#include "TempDir.h"

#include <cstdlib>
#include <optional>
#include <string>

class RuntimeDir {
public:
    RuntimeDir()
    {
        if (const char* old = std::getenv("XDG_RUNTIME_DIR"))
            m_old = old;
        setenv("XDG_RUNTIME_DIR", m_dir.path().c_str(), 1);
    }
    ~RuntimeDir()
    {
        if (m_old)
            setenv("XDG_RUNTIME_DIR", m_old->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }
    RuntimeDir(const RuntimeDir&) = delete;
    RuntimeDir& operator=(const RuntimeDir&) = delete;

    // Where the objects live: the directory ends in "/".
    std::string objectDir() const { return m_dir.dir() + "SEM32/"; }
    const TempDir& base() const { return m_dir; }

private:
    TempDir m_dir;
    std::optional<std::string> m_old;
};
