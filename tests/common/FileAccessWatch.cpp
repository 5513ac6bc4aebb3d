/*
 * Keeps one non-blocking inotify descriptor watching a directory for opens and reads, and take()
 * drains its queued events into counts per file name.
 */
#include "FileAccessWatch.h"

#include <cerrno>
#include <climits>
#include <stdexcept>
#include <sys/inotify.h>
#include <unistd.h>

FileAccessWatch::FileAccessWatch(const std::filesystem::path& directory)
    : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (m_fd < 0 || inotify_add_watch(m_fd, directory.c_str(), IN_OPEN | IN_ACCESS) < 0)
        throw std::runtime_error("inotify: " + directory.string());
}

FileAccessWatch::~FileAccessWatch()
{
    close(m_fd);
}

std::map<std::string, FileAccessWatch::Counts> FileAccessWatch::take()
{
    std::map<std::string, Counts> counts;
    alignas(inotify_event) char buffer[64 * (sizeof(inotify_event) + NAME_MAX + 1)];
    for (;;) {
        // The descriptor is non-blocking, so read returns -1 once the queue is empty and the loop
        // ends instead of waiting.
        const ssize_t got = read(m_fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Events with len 0 concern the watched directory itself, not a named file in it, and
            // are skipped.
            if (event->len > 0) {
                Counts& file = counts[event->name];
                if (event->mask & IN_OPEN)
                    ++file.opens;
                if (event->mask & IN_ACCESS)
                    ++file.reads;
            }
            // Each record is the fixed header followed by len bytes of padded name, so this steps
            // to the next record.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return counts;
}
