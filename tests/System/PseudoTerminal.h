#pragma once
// A real pseudo-terminal pair for the serial-port tests: the test holds the
// master side and hands the slave's device name to the port under test.

#include <string>
#include <termios.h>

class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    const char* device() const { return m_device.c_str(); }

    // Writes all bytes to the master side.
    void write(const std::string& bytes) const;
    // Reads from the master side until n bytes came or limitMs passed.
    std::string read(size_t n, int limitMs = 20000) const;
    // Whether the slave's output is stopped (by XOFF): then the device takes
    // no byte to send.
    bool outputHeld() const;
    // The slave's settings as the device holds them.
    termios settings() const;

    int master() const { return m_master; }

private:
    int m_master = -1;
    std::string m_device;
};
