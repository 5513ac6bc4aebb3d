#pragma once
// A pipe (FIFO) that another account planted at a name in a shared folder.
//
// Code that opens such a name the ordinary way waits for ever for the pipe's
// other end, and a test of it would hang instead of failing. So a watchdog
// looks at the pipe once a generous bound has passed: whoever still waits in
// an open of it then, or later, is noted and let go, by opening the other
// end, and the test fails on waited() rather than never ending. Code that
// leaves a pipe alone has long finished by then.

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

class PlantedPipe {
public:
    // Makes the pipe at path, open to everyone, and starts the watchdog.
    explicit PlantedPipe(const std::filesystem::path& path);
    // Stops the watchdog and closes the ends it opened; the pipe stays.
    ~PlantedPipe();
    PlantedPipe(const PlantedPipe&) = delete;
    PlantedPipe& operator=(const PlantedPipe&) = delete;

    // Whether the watchdog found someone waiting in an open of the pipe.
    bool waited() const;

private:
    void watch();
    // Lets a reader or writer that waits for its other end go; true when
    // there was one.
    bool release();

    std::filesystem::path m_path;
    mutable std::mutex m_mutex;
    std::condition_variable m_stop;
    bool m_stopping = false;
    bool m_waited = false;
    int m_readEnd = -1;  // held, so that a writer let go never writes into a pipe without a reader
    std::thread m_watchdog;
};
