#pragma once
// C_SioRing: a ring of 2,048 bytes between a serial port's caller and one of
// its threads, and the thread itself. C_SioReceiver moves the bytes the
// device receives into its ring; C_SioTransmitter moves the bytes of its ring
// to the device. Every access to a ring holds the ring's lock. Each subclass
// stops its thread in its destructor, before the ring goes.

#include "C_MutexSemaphore.h"
#include "C_Thread.h"

class C_Sio;

class C_SioRing : public C_Thread {
public:
    static constexpr int ringSize = 2048;

    explicit C_SioRing(C_Sio* owner);

    // Empties the ring.
    void Clear();
    int Count();
    // Appends the byte; false when the ring is full.
    bool Put(unsigned char byte);
    // Appends as many of the n bytes as fit; how many that were.
    long PutSome(const unsigned char* data, long n);
    // The next byte, taken out or left in; -1 when the ring is empty.
    int Take();
    int Peek();
    // Takes up to n bytes; how many that were.
    long TakeSome(unsigned char* data, long n);

protected:
    int Port() const;
    // The pause of the ring threads when there is nothing to do.
    static void Pause();

private:
    int m_writeIndex = 0;
    int m_readIndex = 0;
    int m_count = 0;
    unsigned char m_buffer[ringSize];
    C_Sio* m_owner;
    C_MutexSemaphore m_lock;
};

class C_SioReceiver : public C_SioRing {
public:
    using C_SioRing::C_SioRing;
    ~C_SioReceiver() override;

protected:
    // Reads the device in chunks of up to 32 bytes into the ring. A full ring
    // holds the bytes back in the device until the caller makes room.
    int Main() override;
};

class C_SioTransmitter : public C_SioRing {
public:
    using C_SioRing::C_SioRing;
    ~C_SioTransmitter() override;

protected:
    // Writes the ring's bytes to the device in chunks of up to 32 bytes.
    int Main() override;
};
