/*
 * Implements the byte ring shared by a serial port's caller and one worker thread, and the two
 * thread loops that feed the ring from the device or drain it to the device. Every ring access
 * holds m_lock through RingLock for its whole duration. m_count tells a full ring from an empty
 * one, since in both cases the read and write indices are equal. Both loops poll, pausing 20 ms
 * when idle.
 */
#include "C_SioRing.h"

#include "C_Sio.h"
#include "SioDevice.h"

#include <algorithm>
#include <unistd.h>

namespace {

constexpr long chunkSize = 32;
constexpr useconds_t pauseMicroseconds = 20000;

// Holds a ring's lock for one access.
class RingLock {
public:
    explicit RingLock(C_MutexSemaphore& lock)
        : m_lock(lock)
    {
        m_lock.Lock(C_Semaphore::indefiniteWait);
    }
    ~RingLock() { m_lock.Unlock(); }
    RingLock(const RingLock&) = delete;
    RingLock& operator=(const RingLock&) = delete;

private:
    C_MutexSemaphore& m_lock;
};

}  // namespace

C_SioRing::C_SioRing(C_Sio* owner)
    : m_owner(owner)
    , m_lock(nullptr, 0, 0)
{
}

// The thread is stopped here, while the ring and the lock it uses still exist; the base destructor
// would be too late.
C_SioReceiver::~C_SioReceiver()
{
    Stop(1);
}

C_SioTransmitter::~C_SioTransmitter()
{
    Stop(1);
}

// m_port is read through the friend declaration on each call, so the threads see the owner's
// current port.
int C_SioRing::Port() const
{
    return m_owner->m_port;
}

void C_SioRing::Pause()
{
    usleep(pauseMicroseconds);
}

void C_SioRing::Clear()
{
    RingLock lock(m_lock);
    m_writeIndex = m_readIndex = m_count = 0;
}

int C_SioRing::Count()
{
    RingLock lock(m_lock);
    return m_count;
}

bool C_SioRing::Put(unsigned char byte)
{
    return PutSome(&byte, 1) == 1;
}

long C_SioRing::PutSome(const unsigned char* data, long n)
{
    RingLock lock(m_lock);
    // No more than the free space is stored: with 2,040 bytes held, a 32-byte chunk stores 8 and
    // the caller keeps the rest.
    const long taken = std::min<long>(n, ringSize - m_count);
    for (long i = 0; i < taken; ++i) {
        m_buffer[m_writeIndex] = data[i];
        // The index wraps at the end of the buffer, so 2,047 moves to 0.
        m_writeIndex = (m_writeIndex + 1) % ringSize;
    }
    m_count += static_cast<int>(taken);
    return taken;
}

int C_SioRing::Take()
{
    unsigned char byte;
    // The byte is returned as 0..255, so a stored 0xFF is not confused with -1.
    return TakeSome(&byte, 1) == 1 ? byte : -1;
}

int C_SioRing::Peek()
{
    RingLock lock(m_lock);
    return m_count > 0 ? m_buffer[m_readIndex] : -1;
}

long C_SioRing::TakeSome(unsigned char* data, long n)
{
    RingLock lock(m_lock);
    const long given = std::min<long>(n, m_count);
    for (long i = 0; i < given; ++i) {
        data[i] = m_buffer[m_readIndex];
        m_readIndex = (m_readIndex + 1) % ringSize;
    }
    m_count -= static_cast<int>(given);
    return given;
}

int C_SioReceiver::Main()
{
    unsigned char chunk[chunkSize];
    while (!StopRequested()) {
        const long got = SioRead(Port(), chunk, chunkSize);
        if (got == 0) {
            Pause();
            continue;
        }
        // When the ring is full, the unstored part of the chunk is kept and retried every 20 ms.
        // No byte that was read is dropped unless a stop is requested meanwhile.
        for (long stored = PutSome(chunk, got); stored < got && !StopRequested();
             stored += PutSome(chunk + stored, got - stored))
            Pause();
    }
    return 0;
}

int C_SioTransmitter::Main()
{
    unsigned char chunk[chunkSize];
    while (!StopRequested()) {
        const long n = TakeSome(chunk, chunkSize);
        if (n == 0) {
            Pause();
            continue;
        }
        // The whole chunk is written before the ring is looked at again. A write of nothing pauses
        // and retries, and only a stop request abandons the rest of the chunk.
        for (long sent = 0; sent < n;) {
            const long written = SioWrite(Port(), chunk + sent, n - sent);
            if (written > 0)
                sent += written;
            else if (StopRequested())
                break;
            else
                Pause();
        }
    }
    return 0;
}
