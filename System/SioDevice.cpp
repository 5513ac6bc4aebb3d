/*
 * Carries the serial-port calls out on a tty descriptor. SioOpen locks the device and sets it raw
 * with XON/XOFF. The termios setters then each go through Change, which edits a copy of the
 * current settings and keeps it only when the device reports it back. Modem lines and break use
 * ioctl requests instead. SioRead and SioWrite make a single call once poll reports the descriptor
 * ready.
 */
#include "SioDevice.h"

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr int deviceWaitMs = 20;
constexpr cc_t xonChar = 0x11;
constexpr cc_t xoffChar = 0x13;

struct BitRate {
    long bps;
    speed_t speed;
};

constexpr BitRate bitRates[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},         {150, B150},
    {200, B200},         {300, B300},         {600, B600},         {1200, B1200},       {1800, B1800},
    {2400, B2400},       {4800, B4800},       {9600, B9600},       {19200, B19200},     {38400, B38400},
    {57600, B57600},     {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
    {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
};

// Changes the port's termios and checks that the device took the change: a
// device that silently keeps other values (as a pseudo-terminal keeps eight
// data bits without parity) refused it, and gets its old settings back.
int Change(int port, const std::function<void(termios&)>& change)
{
    // Returns 0 without touching the device when the port is missing or its settings can't be
    // read; before is also what a refused change is rolled back to.
    termios before;
    if (port < 0 || tcgetattr(port, &before) != 0)
        return 0;
    termios wanted = before;
    change(wanted);
    termios taken;
    // Only the input flags, control flags and both speeds are compared: asking a pseudo-terminal
    // for seven data bits reads back CS8, so before is restored and 0 returned.
    if (tcsetattr(port, TCSANOW, &wanted) == 0 && tcgetattr(port, &taken) == 0
        && taken.c_iflag == wanted.c_iflag && taken.c_cflag == wanted.c_cflag
        && cfgetispeed(&taken) == cfgetispeed(&wanted) && cfgetospeed(&taken) == cfgetospeed(&wanted))
        return 1;
    tcsetattr(port, TCSANOW, &before);
    return 0;
}

int ModemLine(int port, int line, int on)
{
    if (port < 0)
        return 0;
    // TIOCMBIS raises and TIOCMBIC lowers just the bits given in line, so the other modem lines
    // keep their state.
    return ioctl(port, on ? TIOCMBIS : TIOCMBIC, &line) == 0 ? 1 : 0;
}

bool WaitFor(int port, short events)
{
    pollfd entry{port, events, 0};
    int ready;
    // A signal restarts the wait with a full 20 ms; a time-out, an error, or a wake-up with only
    // other events such as POLLHUP gives false.
    do
        ready = poll(&entry, 1, deviceWaitMs);
    while (ready < 0 && errno == EINTR);
    return ready > 0 && (entry.revents & events) != 0;
}

tcflag_t ParityFlags(int letter)
{
    switch (letter) {
    case 'O':
    case 'o':
        return PARENB | PARODD;
    case 'E':
    case 'e':
        return PARENB;
    case 'M':
    case 'm':
        return PARENB | CMSPAR | PARODD;
    case 'S':
    case 's':
        return PARENB | CMSPAR;
    default:
        return 0;
    }
}

}  // namespace

bool SioSpeed(long bps, speed_t& speed)
{
    for (const BitRate& rate : bitRates) {
        if (rate.bps == bps) {
            speed = rate.speed;
            return true;
        }
    }
    return false;
}

bool SioLineFlags(int parity, int dataBits, int stopBits, tcflag_t& flags)
{
    constexpr tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
    if (dataBits < 5 || dataBits > 8)
        return false;
    // Example: 7 data bits, parity 'E' and stop bits 1 give CS7 | PARENB; 5 data bits with stop
    // bits 0 also get CSTOPB, for one and a half.
    flags = sizes[dataBits - 5] | ParityFlags(parity);
    if (stopBits == 2 || (stopBits != 1 && dataBits == 5))
        flags |= CSTOPB;
    return true;
}

int SioOpen(const char* device, int& port)
{
    port = -1;
    // O_NONBLOCK keeps open from waiting for the carrier, and the descriptor stays non-blocking,
    // so every read and write relies on WaitFor.
    const int fd = open(device, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return 0;
    termios settings;
    // LOCK_NB makes a port locked by another opener fail at once instead of blocking.
    if (!isatty(fd) || flock(fd, LOCK_EX | LOCK_NB) != 0 || tcgetattr(fd, &settings) != 0) {
        close(fd);
        return 0;
    }
    cfmakeraw(&settings);
    settings.c_cflag |= CREAD | CLOCAL;
    settings.c_cflag &= ~CRTSCTS;
    settings.c_iflag |= IXON | IXOFF;
    settings.c_iflag &= ~IXANY;
    settings.c_cc[VSTART] = xonChar;
    settings.c_cc[VSTOP] = xoffChar;
    // With VMIN and VTIME at 0 a read returns at once with whatever is buffered.
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    if (tcsetattr(fd, TCSANOW, &settings) != 0) {
        close(fd);
        return 0;
    }
    // Devices without modem-control lines (a pseudo-terminal) have none to raise.
    ModemLine(fd, TIOCM_DTR, 1);
    ModemLine(fd, TIOCM_RTS, 1);
    port = fd;
    return 1;
}

void SioClose(int port)
{
    if (port >= 0)
        close(port);
}

int SioSetBitRate(int port, long bps)
{
    speed_t speed;
    if (port < 0 || !SioSpeed(bps, speed))
        return 0;
    return Change(port, [speed](termios& t) { cfsetspeed(&t, speed); });
}

int SioSetLineControl(int port, int parity, int dataBits, int stopBits)
{
    tcflag_t flags;
    if (port < 0 || !SioLineFlags(parity, dataBits, stopBits, flags))
        return 0;
    // Only the bits of sioLineMask are replaced; CREAD, CLOCAL and the speed bits stay as they
    // were.
    return Change(port, [flags](termios& t) { t.c_cflag = (t.c_cflag & ~sioLineMask) | flags; });
}

int SioSetDTR(int port, int on)
{
    return ModemLine(port, TIOCM_DTR, on);
}

int SioSetRTS(int port, int on)
{
    return ModemLine(port, TIOCM_RTS, on);
}

int SioSetXON(int port, int on)
{
    return Change(port, [on](termios& t) {
        if (on) {
            t.c_iflag |= IXON | IXOFF;
            t.c_cc[VSTART] = xonChar;
            t.c_cc[VSTOP] = xoffChar;
        } else {
            // Turning it off leaves VSTART and VSTOP as they were.
            t.c_iflag &= ~(IXON | IXOFF);
        }
    });
}

int SioSetBreak(int port, int on)
{
    if (port < 0)
        return 0;
    return ioctl(port, on ? TIOCSBRK : TIOCCBRK) == 0 ? 1 : 0;
}

int SioHasCarrier(int port)
{
    int lines = 0;
    if (port < 0 || ioctl(port, TIOCMGET, &lines) != 0)
        return 0;
    // A failed query and an absent carrier both give 0.
    return (lines & TIOCM_CD) ? 1 : 0;
}

long SioWrite(int port, const unsigned char* data, long n)
{
    if (port < 0 || !WaitFor(port, POLLOUT))
        return 0;
    const ssize_t written = write(port, data, static_cast<size_t>(n));
    // The count may be less than n; the -1 that write returns for a full buffer becomes 0.
    return written > 0 ? written : 0;
}

long SioRead(int port, unsigned char* data, long n)
{
    if (port < 0 || !WaitFor(port, POLLIN))
        return 0;
    const ssize_t got = read(port, data, static_cast<size_t>(n));
    return got > 0 ? got : 0;
}
