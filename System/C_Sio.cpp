/*
 * Runs one serial port: opening the device creates a transmitter ring and a receiver ring, whose
 * threads move bytes to and from the device, and the caller's send and receive calls work only on
 * those rings. An m_port of -1 means closed, and every ring call checks it first. Line settings
 * and the carrier go to the device layer with m_port as given.
 */
#include "C_Sio.h"

#include "C_SioRing.h"
#include "C_Timer.h"
#include "SioDevice.h"

#include <new>
#include <unistd.h>

// These differ from C_Semaphore's constants: here 0 is an ordinary time-out of zero milliseconds,
// so -1 and -2 mark the two special cases.
const long C_Sio::immediateReturn = -1;
const long C_Sio::indefiniteWait = -2;

namespace {

constexpr unsigned int ringThreadStack = 8192;
constexpr useconds_t receivePollMicroseconds = 20000;
constexpr useconds_t fullRingPauseMicroseconds = 1000;

}  // namespace

C_Sio::~C_Sio()
{
    ClosePort();
}

int C_Sio::OpenPort(const char* device)
{
    ClosePort();
    if (!SioOpen(device, m_port))
        return 0;
    // The receiver is made only when the transmitter was, and nothrow new turns a failed
    // allocation into the null checked below.
    m_transmitter = new (std::nothrow) C_SioTransmitter(this);
    m_receiver = m_transmitter ? new (std::nothrow) C_SioReceiver(this) : nullptr;
    // Any failure undoes everything: deleting a started ring stops its thread in its destructor,
    // and the device is closed so that the port stays closed with m_port at -1.
    if (!m_receiver || !m_transmitter->Start(ringThreadStack) || !m_receiver->Start(ringThreadStack)) {
        delete m_receiver;
        delete m_transmitter;
        m_receiver = nullptr;
        m_transmitter = nullptr;
        SioClose(m_port);
        m_port = -1;
        return 0;
    }
    return 1;
}

int C_Sio::ClosePort()
{
    if (!isOpen())
        return 0;
    // Both rings are emptied before the threads stop, so pending output is dropped rather than
    // written. The threads stop before the device closes, so neither of them touches a closed
    // port.
    ClearInput();
    ClearOutput();
    m_transmitter->Stop(1);
    m_receiver->Stop(1);
    SioClose(m_port);
    delete m_transmitter;
    delete m_receiver;
    m_transmitter = nullptr;
    m_receiver = nullptr;
    m_port = -1;
    return 1;
}

int C_Sio::SendByte(unsigned char byte)
{
    if (!isOpen())
        return 0;
    // There is no time-out here: the caller waits in 1 ms steps for as long as the transmitter
    // thread leaves the ring full.
    while (!m_transmitter->Put(byte))
        usleep(fullRingPauseMicroseconds);
    return 1;
}

int C_Sio::Puts(const char* text)
{
    if (!isOpen())
        return 0;
    for (const char* p = text; *p; ++p)
        SendByte(static_cast<unsigned char>(*p));
    return 1;
}

// *sent is always written, with 0 on a closed port or when n is 0 or less. For example, 100 bytes
// with 2,000 already queued store 48.
int C_Sio::SendBuf(void* data, long n, long* sent)
{
    *sent = isOpen() && n > 0 ? m_transmitter->PutSome(static_cast<const unsigned char*>(data), n) : 0;
    return *sent > 0 ? 1 : 0;
}

int C_Sio::RecvByte(long timeout)
{
    if (!isOpen())
        return -1;
    // Take returns -1 on an empty ring, so the immediate case reports none at once.
    if (timeout == immediateReturn)
        return m_receiver->Take();
    if (timeout == indefiniteWait) {
        int byte;
        while ((byte = m_receiver->Take()) < 0)
            usleep(receivePollMicroseconds);
        return byte;
    }
    // Mode 0 makes the timer stop itself at its expiry, so IsRunning turns 0 once timeout
    // milliseconds have passed. The ring is polled every 20 ms, so a time-out of 100 gives about
    // six looks, and the last look comes after the expiry.
    C_Timer timer;
    timer.Start(static_cast<unsigned long>(timeout), 0);
    int byte;
    while ((byte = m_receiver->Take()) < 0 && timer.IsRunning())
        usleep(receivePollMicroseconds);
    // Stop waits for the timer's thread to end before the timer goes out of scope.
    timer.Stop();
    return byte;
}

int C_Sio::PeekByte()
{
    return isOpen() ? m_receiver->Peek() : -1;
}

int C_Sio::RecvBuf(void* data, long n, long* got)
{
    *got = isOpen() && n > 0 ? m_receiver->TakeSome(static_cast<unsigned char*>(data), n) : 0;
    return *got > 0 ? 1 : 0;
}

int C_Sio::QueryInput()
{
    return isOpen() ? m_receiver->Count() : 0;
}

int C_Sio::QueryOutput()
{
    return isOpen() ? m_transmitter->Count() : 0;
}

int C_Sio::ClearInput()
{
    if (!isOpen())
        return 0;
    m_receiver->Clear();
    return 1;
}

int C_Sio::ClearOutput()
{
    if (!isOpen())
        return 0;
    m_transmitter->Clear();
    return 1;
}

int C_Sio::FlushOutput()
{
    if (!isOpen())
        return 0;
    // Count sees only the ring. It reaches 0 once the transmitter has taken the last chunk out,
    // which can be before SioWrite has passed those bytes on. A lost carrier ends the wait, and
    // the rest is discarded.
    while (m_transmitter->Count() > 0 && HasCarrier())
        usleep(receivePollMicroseconds);
    return ClearOutput();
}

int C_Sio::SetBPS(long bps)
{
    // This call does not check for an open port: m_port goes to the device layer as it is, which
    // is -1 when closed.
    return SioSetBitRate(m_port, bps);
}

int C_Sio::SetParams(long bps, int parity, int dataBits, int stopBits)
{
    if (!SetBPS(bps))
        return 0;
    return SioSetLineControl(m_port, parity, dataBits, stopBits);
}

int C_Sio::SetDTR(int on)
{
    return SioSetDTR(m_port, on);
}

int C_Sio::SetRTS(int on)
{
    return SioSetRTS(m_port, on);
}

int C_Sio::SetXON(int on)
{
    return SioSetXON(m_port, on);
}

int C_Sio::SetBreak(int on)
{
    return SioSetBreak(m_port, on);
}

int C_Sio::HasCarrier()
{
    return SioHasCarrier(m_port);
}
