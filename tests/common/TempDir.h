#pragma once
// A fresh temporary directory for one test, removed with everything in it afterwards.

#include <filesystem>
#include <string>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // The directory as text, ending in "/" like every directory kept in the settings.
    std::string dir() const { return m_path.string() + "/"; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;

private:
    std::filesystem::path m_path;
};

// Reads a whole file as bytes; empty when it cannot be opened.
std::string ReadFileBytes(const std::filesystem::path& path);
// Writes bytes to a file, creating or truncating it.
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);
