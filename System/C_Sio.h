#pragma once
// C_Sio: one serial port, named by its device ("/dev/ttyS0"), driven through
// a receiver and a transmitter thread with a ring of 2,048 bytes each. The
// caller's operations touch only the rings: sending waits only for ring
// space, receiving only as long as the time-out says. Line settings and the
// carrier go straight to the device.
//
// On a closed port the ring operations do nothing: they return 0 (-1 where
// a byte is returned), and the counts are 0.

#include "C_Base.h"

class C_SioReceiver;
class C_SioTransmitter;

class C_Sio : public C_Base {
public:
    // Receive time-outs; any other value is milliseconds.
    static const long immediateReturn;
    static const long indefiniteWait;

    C_Sio() = default;
    // Closes the port.
    ~C_Sio() override;
    C_Sio(const C_Sio&) = delete;
    C_Sio& operator=(const C_Sio&) = delete;

    // Closes an open port, opens and sets up device and starts both threads;
    // 0 with no port open when the device is missing, in use, no serial
    // device, or refuses the set-up.
    int OpenPort(const char* device);
    // Discards both rings, stops both threads, then closes the device;
    // 0 when no port was open.
    int ClosePort();

    // Appends to the transmit ring, waiting while it is full; 1.
    int SendByte(unsigned char byte);
    // The characters before the terminating NUL, as SendByte; 1.
    int Puts(const char* text);
    // Appends as many of the n bytes as fit, into *sent; 1 when at least one.
    int SendBuf(void* data, long n, long* sent);

    // The next received byte as 0..255, waiting as timeout says; -1 when none came.
    int RecvByte(long timeout);
    // The next received byte, left in the ring; -1 when none is held.
    int PeekByte();
    // Takes up to n held bytes without waiting, into *got; 1 when at least one.
    int RecvBuf(void* data, long n, long* got);

    int QueryInput();
    int QueryOutput();
    int ClearInput();
    int ClearOutput();
    // Waits for the transmit ring to drain while the carrier is present, then
    // empties it: without carrier the pending bytes are discarded at once.
    int FlushOutput();

    // The line settings; 0 when the device refuses them (the old ones stay).
    // Bit rates are those termios has, up to 4,000,000.
    int SetBPS(long bps);
    // parity: 'O' odd, 'E' even, 'M' mark, 'S' space (either case), else
    // none; stopBits: 1 or 2, any other value one and a half with five data
    // bits and one otherwise. The line control is set only when the bit rate was.
    int SetParams(long bps, int parity, int dataBits, int stopBits);
    int SetDTR(int on);
    int SetRTS(int on);
    // Automatic XON/XOFF flow control in both directions.
    int SetXON(int on);
    int SetBreak(int on);
    // The DCD line.
    int HasCarrier();

private:
    friend class C_SioRing;
    bool isOpen() const { return m_port >= 0; }

    C_SioReceiver* m_receiver = nullptr;
    C_SioTransmitter* m_transmitter = nullptr;
    int m_port = -1;
};
