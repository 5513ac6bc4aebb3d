#pragma once
// RequestScenario: a file request of twelve files to one system, written by
// CreateRequest for one mailer of the settings into an outbound, an inbound
// and a netmail directory that already hold a request of the same system
// and a FILES.BBS entry of one of the files: the request file (.req, flow
// file, Yuppie's .inf, CrossPoint's REQUEST.DAT or netmail messages), TIC
// files, FILES.BBS entries and the request log.

#include "VersionedScenario.h"

#include <cstdint>

class RequestScenario : public VersionedScenario {
public:
    RequestScenario(int32_t mailer, const char* mailerName);

    std::string name() const override;
    void prepare(const std::filesystem::path& dir) override;
    int write(const std::filesystem::path& dir) override;

protected:
    Kind kindOf(const std::string& relativePath) const override;
    std::string backedUpFile(const std::string& relativePath) const override;
    // A netmail message without its date, time and message id, which differ
    // from write to write.
    std::string identity(const std::string& relativePath, const std::string& bytes) const override;
    // The log, the TIC files and FILES.BBS.
    bool bestEffort(const std::string& relativePath) const override;

private:
    int32_t m_mailer;
    std::string m_mailerName;
};
