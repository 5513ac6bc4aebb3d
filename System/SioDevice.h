#pragma once
// The serial port's operating-system layer over a tty device and termios.
// -1 stands for no port; every function returns 1 on success and 0 on
// failure, and 0 at once for no port.
//
// A port is opened in raw mode without becoming the controlling terminal,
// ignoring the modem-status lines for opening and reading (the carrier is
// still queried), with automatic XON/XOFF flow control both ways (XON 0x11,
// XOFF 0x13) and no RTS/CTS handshake; DTR and RTS are raised where the
// device has them. An advisory lock keeps a second opener of this library
// away from a port in use. Reads and writes wait at most 20 ms.

#include <termios.h>

int SioOpen(const char* device, int& port);
void SioClose(int port);

int SioSetBitRate(int port, long bps);
// parity: 0 none, 1 odd, 2 even, 3 mark, 4 space; stopBits: 0 one, 1 one
// and a half, 2 two.
int SioSetLineControl(int port, int dataBits, int parity, int stopBits);
int SioSetDTR(int port, int on);
int SioSetRTS(int port, int on);
int SioSetXON(int port, int on);
int SioSetBreak(int port, int on);
int SioHasCarrier(int port);

// Bytes moved; 0 when none could be within the wait.
long SioWrite(int port, const unsigned char* data, long n);
long SioRead(int port, unsigned char* data, long n);

// The termios speed for a bit rate; false for a rate termios lacks.
bool SioSpeed(long bps, speed_t& speed);
// The character-size, parity and stop-bit flags of c_cflag for a line
// control; false for data bits outside 5 to 8 or an unknown parity or stop
// code. One and a half stop bits are CSTOPB, which a UART sends as one and
// a half with five data bits.
bool SioLineFlags(int dataBits, int parity, int stopBits, tcflag_t& flags);
constexpr tcflag_t sioLineMask = CSIZE | PARENB | PARODD | CMSPAR | CSTOPB;
