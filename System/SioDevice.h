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
// Parity, data bits and stop bits as C_Sio::SetParams takes them.
int SioSetLineControl(int port, int parity, int dataBits, int stopBits);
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
// control as C_Sio::SetParams takes it: parity 'O' odd, 'E' even, 'M' mark,
// 'S' space (either case), else none; stopBits 1 or 2, else one and a half
// with five data bits (CSTOPB, which a UART sends as one and a half with five
// data bits) and one otherwise. False for data bits outside 5 to 8.
bool SioLineFlags(int parity, int dataBits, int stopBits, tcflag_t& flags);
constexpr tcflag_t sioLineMask = CSIZE | PARENB | PARODD | CMSPAR | CSTOPB;
