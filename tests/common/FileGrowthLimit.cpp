/*
 * Lowers the soft RLIMIT_FSIZE and ignores SIGXFSZ, so overlong writes fail with EFBIG; the
 * destructor restores both.
 */
#include "FileGrowthLimit.h"

#include <csignal>

FileGrowthLimit::FileGrowthLimit(rlim_t bytes)
{
    getrlimit(RLIMIT_FSIZE, &m_saved);
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_saved;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileGrowthLimit::~FileGrowthLimit()
{
    setrlimit(RLIMIT_FSIZE, &m_saved);
    std::signal(SIGXFSZ, m_handler);
}
