/*
 * Tests the serial-port class against a real pseudo-terminal. SetUp opens the port on the slave
 * device, and each test plays the peer through the master side. The port keeps 2,048-byte transmit
 * and receive rings that fill and drain without further calls, so tests poll with WaitUntil
 * instead of expecting effects at once. Received collects input piece by piece. XON/XOFF flow
 * control is on after opening, so test data comes from TextBytes. The last tests check line
 * settings as the slave holds them, refusals on a closed port, and SioLineFlags and SioSpeed
 * directly.
 */
#include "C_Sio.h"
#include "PseudoTerminal.h"
#include "SioDevice.h"
#include "TempDir.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The standard XOFF (DC3) and XON (DC1) control characters.
constexpr char xoff = 0x13;
constexpr char xon = 0x11;
// The size of both the transmit and the receive ring, as the ring tests check.
constexpr int ringSize = 2048;

template <class Condition>
bool WaitUntil(Condition condition, milliseconds limit = milliseconds(20000))
{
    // Polls every 2 ms and returns false once the limit, 20 seconds by default, has passed with
    // the condition still false.
    const auto end = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(milliseconds(2));
    }
    return true;
}

// Bytes that the XON/XOFF flow control lets through: no 0x11 or 0x13.
std::string TextBytes(size_t n)
{
    std::string bytes;
    for (size_t i = 0; i < n; ++i)
        bytes += static_cast<char>('A' + i % 26);
    return bytes;
}

std::string Received(C_Sio& sio, size_t n)
{
    std::string got;
    WaitUntil([&] {
        char buffer[512];
        long count = 0;
        // The request never exceeds what is still missing, so got never passes n. count may be 0
        // on an empty ring. After a time-out the string returned is short, so the caller's
        // comparison fails.
        sio.RecvBuf(buffer, static_cast<long>(std::min(sizeof buffer, n - got.size())), &count);
        got.append(buffer, static_cast<size_t>(count));
        return got.size() >= n;
    });
    return got;
}

class SioTest : public testing::Test {
protected:
    // A failed open stops the test, since every test here needs the port.
    void SetUp() override { ASSERT_EQ(sio.OpenPort(pty.device()), 1); }

    // Holds the port's output back with XOFF, as a peer would, and waits
    // until the line discipline has taken it.
    void HoldOutput()
    {
        pty.write(std::string(1, xoff));
        // The XOFF reaches the slave's input, where the line discipline stops output. Waiting for
        // outputHeld makes sure it has been applied before any bytes are queued.
        ASSERT_TRUE(WaitUntil([&] { return pty.outputHeld(); }));
    }

    PseudoTerminal pty;
    C_Sio sio;
};

TEST_F(SioTest, BytesTravelBothWays)
{
    // Puts("") succeeds without sending anything, so exactly these six bytes reach the master.
    EXPECT_EQ(sio.Puts("Hallo"), 1);
    EXPECT_EQ(sio.SendByte(0xFF), 1);
    EXPECT_EQ(sio.Puts(""), 1);
    EXPECT_EQ(pty.read(6), "Hallo\xFF");

    // The explicit length of 4 keeps the embedded zero byte.
    pty.write(std::string("ok\xFF\x00", 4));
    EXPECT_EQ(sio.RecvByte(C_Sio::indefiniteWait), 'o');
    EXPECT_EQ(sio.RecvByte(C_Sio::indefiniteWait), 'k');
    // RecvByte returns bytes as 0 to 255, so -1 can only mean no byte.
    EXPECT_EQ(sio.RecvByte(10000), 255) << "0xFF is a byte, not the end";
    EXPECT_EQ(sio.RecvByte(10000), 0);
    EXPECT_EQ(sio.QueryInput(), 0);
}

TEST_F(SioTest, ReceiveTimeOuts)
{
    auto start = Clock::now();
    // On an empty ring, immediateReturn gives -1 without waiting.
    EXPECT_EQ(sio.RecvByte(C_Sio::immediateReturn), -1);
    EXPECT_LT(Clock::now() - start, milliseconds(1000));

    start = Clock::now();
    EXPECT_EQ(sio.RecvByte(100), -1);
    EXPECT_GE(Clock::now() - start, milliseconds(100));

    std::thread late([&] {
        std::this_thread::sleep_for(milliseconds(100));
        pty.write("x");
    });
    start = Clock::now();
    EXPECT_EQ(sio.RecvByte(C_Sio::indefiniteWait), 'x');
    EXPECT_GE(Clock::now() - start, milliseconds(100));
    late.join();

    std::thread soon([&] {
        std::this_thread::sleep_for(milliseconds(50));
        pty.write("y");
    });
    start = Clock::now();
    EXPECT_EQ(sio.RecvByte(30000), 'y');
    // The limit is 30 s, but the byte comes after about 50 ms; finishing well under 15 s shows the
    // byte ended the wait.
    EXPECT_LT(Clock::now() - start, milliseconds(15000)) << "the byte ends the wait, not the time-out";
    soon.join();
}

TEST_F(SioTest, PeekLeavesTheByte)
{
    pty.write("ab");
    // Waiting until both bytes are in the ring lets the immediate calls below find them.
    ASSERT_TRUE(WaitUntil([&] { return sio.QueryInput() == 2; }));
    EXPECT_EQ(sio.PeekByte(), 'a');
    EXPECT_EQ(sio.PeekByte(), 'a');
    EXPECT_EQ(sio.RecvByte(C_Sio::immediateReturn), 'a');
    EXPECT_EQ(sio.PeekByte(), 'b');
    EXPECT_EQ(sio.RecvByte(C_Sio::immediateReturn), 'b');
    EXPECT_EQ(sio.PeekByte(), -1);
    long got = 5;
    char buffer[4];
    // On an empty ring, RecvBuf returns 0 and overwrites the 5 in got with 0.
    EXPECT_EQ(sio.RecvBuf(buffer, sizeof buffer, &got), 0);
    EXPECT_EQ(got, 0);
}

TEST_F(SioTest, XoffHoldsTheTransmitRingAndXonReleasesIt)
{
    EXPECT_FALSE(pty.outputHeld());
    HoldOutput();
    const std::string data = TextBytes(3000);
    long sent = 0;
    // SendBuf takes only what fits, 2,048 of the 3,000 bytes, and still returns 1.
    EXPECT_EQ(sio.SendBuf(const_cast<char*>(data.data()), 3000, &sent), 1);
    EXPECT_EQ(sent, ringSize) << "an empty ring takes 2,048 bytes";
    // The transmitter takes one chunk of 32 and waits for the line.
    ASSERT_TRUE(WaitUntil([&] { return sio.QueryOutput() < ringSize; }));
    // The room freed by the transmitter's chunk is filled again. With a chunk of 32, sent is 32
    // and total is 2,080.
    EXPECT_EQ(sio.SendBuf(const_cast<char*>(data.data()) + sent, 3000 - sent, &sent), 1);
    EXPECT_EQ(sio.QueryOutput(), ringSize);
    const long total = ringSize + sent;
    // With the ring full, a single byte is refused with 0 and sent is set to 0.
    EXPECT_EQ(sio.SendBuf(const_cast<char*>(data.data()) + total, 1, &sent), 0) << "a full ring";
    EXPECT_EQ(sent, 0);
    EXPECT_EQ(pty.read(1, 300), "") << "nothing passes while the output is held";

    pty.write(std::string(1, xon));
    // After XON, every byte taken arrives in order, including the chunk the transmitter held.
    EXPECT_EQ(pty.read(static_cast<size_t>(total)), data.substr(0, static_cast<size_t>(total)));
    EXPECT_TRUE(WaitUntil([&] { return sio.QueryOutput() == 0; }));
    // The line discipline consumed XOFF and XON, so neither reached the port's input.
    EXPECT_EQ(sio.QueryInput(), 0) << "XOFF and XON are flow control, not data";
}

TEST_F(SioTest, FullReceiveRingHoldsBytesBackWithoutLosingThem)
{
    const std::string data = TextBytes(3000);
    // Only 2,048 bytes fit in the ring; the rest wait in the pseudo-terminal until the ring has
    // room.
    pty.write(data);
    ASSERT_TRUE(WaitUntil([&] { return sio.QueryInput() == ringSize; }));
    // Checking again after a pause shows the ring does not grow past its size.
    std::this_thread::sleep_for(milliseconds(100));
    EXPECT_EQ(sio.QueryInput(), ringSize) << "a full ring holds 2,048 bytes";
    // Draining the ring lets the port take the held bytes, and all 3,000 come back in order.
    EXPECT_EQ(Received(sio, data.size()), data);
}

TEST_F(SioTest, SixtyFourKilobytesEachWayAtOnce)
{
    ASSERT_EQ(sio.SetXON(0), 1) << "binary data needs the flow-control bytes passed";
    std::string outgoing(64 * 1024, '\0');
    std::string incoming(64 * 1024, '\0');
    for (size_t i = 0; i < outgoing.size(); ++i) {
        // The patterns are not periodic in 256: i * 7 + i / 256 shifts each 256-byte block, for
        // example i = 256 gives byte 1, and the incoming pattern cycles through 251 values.
        outgoing[i] = static_cast<char>(i * 7 + i / 256);
        incoming[i] = static_cast<char>(255 - i % 251);
    }
    std::thread sender([&] {
        for (size_t done = 0; done < outgoing.size();) {
            long sent = 0;
            // Sends in pieces of at most 700 bytes, accepting partial takes and backing off 1 ms
            // when the ring is full.
            sio.SendBuf(outgoing.data() + done, static_cast<long>(std::min<size_t>(700, outgoing.size() - done)),
                        &sent);
            done += static_cast<size_t>(sent);
            if (sent == 0)
                std::this_thread::sleep_for(milliseconds(1));
        }
    });
    std::string received;
    std::thread receiver([&] { received = Received(sio, incoming.size()); });
    std::thread peer([&] { pty.write(incoming); });
    // Sender, receiver and peer run while the main thread drains the master, so neither direction
    // can stall the other.
    const std::string arrived = pty.read(outgoing.size(), 60000);
    sender.join();
    peer.join();
    receiver.join();
    // EXPECT_TRUE with == keeps a failure message to the sizes instead of printing 64 KB dumps.
    EXPECT_TRUE(arrived == outgoing) << arrived.size() << " of " << outgoing.size() << " bytes arrived intact";
    EXPECT_TRUE(received == incoming) << received.size() << " of " << incoming.size()
                                      << " bytes received intact";
}

TEST_F(SioTest, FlushWithoutCarrierDiscardsAtOnce)
{
    HoldOutput();
    sio.Puts("pending");
    EXPECT_EQ(sio.HasCarrier(), 0) << "a pseudo-terminal has no carrier line";
    const auto start = Clock::now();
    // With output held, "pending" cannot drain. Without a carrier, FlushOutput discards it instead
    // of waiting, well under 5 s.
    EXPECT_EQ(sio.FlushOutput(), 1);
    EXPECT_LT(Clock::now() - start, milliseconds(5000));
    EXPECT_EQ(sio.QueryOutput(), 0);
}

TEST_F(SioTest, ClearDiscardsTheRings)
{
    pty.write("abc");
    ASSERT_TRUE(WaitUntil([&] { return sio.QueryInput() == 3; }));
    EXPECT_EQ(sio.ClearInput(), 1);
    EXPECT_EQ(sio.QueryInput(), 0);
    EXPECT_EQ(sio.RecvByte(C_Sio::immediateReturn), -1);
    HoldOutput();
    // The text is longer than 32 bytes, so part of it is still in the ring while the transmitter
    // holds a chunk; ClearOutput empties the ring.
    sio.Puts("discarded, every byte of it, and more than one chunk of thirty-two");
    EXPECT_EQ(sio.ClearOutput(), 1);
    EXPECT_EQ(sio.QueryOutput(), 0);
}

TEST_F(SioTest, ReopeningDiscardsPendingOutput)
{
    HoldOutput();
    sio.Puts("old bytes that never go out");
    const auto start = Clock::now();
    // Reopening while the transmitter is held by XOFF must end that transmitter promptly and drop
    // the queued bytes.
    ASSERT_EQ(sio.OpenPort(pty.device()), 1);
    EXPECT_LT(Clock::now() - start, milliseconds(10000)) << "the held transmitter ended promptly";
    EXPECT_EQ(sio.QueryOutput(), 0);
    // Once XON releases the line, only "new" arrives: the old bytes are gone.
    pty.write(std::string(1, xon));
    sio.Puts("new");
    EXPECT_EQ(pty.read(3), "new");
}

TEST_F(SioTest, LineSettingsThePseudoTerminalTakes)
{
    EXPECT_EQ(sio.SetBPS(9600), 1);
    // Casting to const termios& turns the returned temporary into an lvalue whose address
    // cfgetospeed can take.
    EXPECT_EQ(cfgetospeed(&static_cast<const termios&>(pty.settings())), B9600);
    EXPECT_EQ(sio.SetBPS(12345), 0) << "no such rate";
    // SetBPS takes rates in bits per second, so a termios speed constant is refused, and the speed
    // stays 9600.
    EXPECT_EQ(sio.SetBPS(B19200), 0) << "a termios constant is no rate";
    EXPECT_EQ(cfgetospeed(&static_cast<const termios&>(pty.settings())), B9600);
    EXPECT_EQ(sio.SetBPS(115200), 1);

    EXPECT_EQ(sio.SetParams(19200, 'n', 8, 1), 1);
    termios t = pty.settings();
    EXPECT_EQ(cfgetospeed(&t), B19200);
    // sioLineMask selects the size, parity and stop-bit flags; 'n', 8, 1 leaves CS8 alone.
    EXPECT_EQ(t.c_cflag & sioLineMask, tcflag_t(CS8));
    EXPECT_EQ(sio.SetParams(38400, 'N', 8, 2), 1);
    t = pty.settings();
    EXPECT_EQ(t.c_cflag & sioLineMask, tcflag_t(CS8 | CSTOPB));

    // A pseudo-terminal keeps eight data bits without parity: it refuses
    // the rest, after the bit rate was set.
    EXPECT_EQ(sio.SetParams(2400, 'E', 7, 1), 0);
    // The call returned 0, yet the new rate is in effect, because the rate is applied before the
    // line control is refused.
    t = pty.settings();
    EXPECT_EQ(cfgetospeed(&t), B2400);
    EXPECT_EQ(t.c_cflag & sioLineMask, tcflag_t(CS8 | CSTOPB)) << "the line control stays as it was";
    // An unknown rate is refused before anything changes, so the speed stays 2400.
    EXPECT_EQ(sio.SetParams(12345, 'n', 8, 1), 0);
    EXPECT_EQ(cfgetospeed(&static_cast<const termios&>(pty.settings())), B2400);

    EXPECT_EQ(sio.SetXON(0), 1);
    // SetXON switches IXON and IXOFF together.
    EXPECT_EQ(pty.settings().c_iflag & (IXON | IXOFF), 0u);
    EXPECT_EQ(sio.SetXON(1), 1);
    EXPECT_EQ(pty.settings().c_iflag & (IXON | IXOFF), tcflag_t(IXON | IXOFF));

    EXPECT_EQ(sio.SetBreak(1), 1);
    EXPECT_EQ(sio.SetBreak(0), 1);
    // A pseudo-terminal has no modem-control lines, so SetDTR and SetRTS fail, while SetBreak
    // succeeds.
    EXPECT_EQ(sio.SetDTR(1), 0) << "a pseudo-terminal has no modem-control lines";
    EXPECT_EQ(sio.SetRTS(0), 0);
}

TEST_F(SioTest, OpenedRaw)
{
    // Opening puts the line in raw mode: no canonical input, echo, signals or output processing;
    // XON/XOFF on with the standard characters; hardware flow control off.
    const termios t = pty.settings();
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), tcflag_t(IXON | IXOFF));
    EXPECT_EQ(t.c_cflag & CRTSCTS, 0u);
    EXPECT_EQ(t.c_cc[VSTART], xon);
    EXPECT_EQ(t.c_cc[VSTOP], xoff);
    sio.Puts("a\nb\r");
    EXPECT_EQ(pty.read(4), "a\nb\r") << "line ends pass unchanged";
}

TEST_F(SioTest, PortInUseIsRefused)
{
    C_Sio second;
    // While the first object holds the device, a second open fails; after ClosePort it succeeds.
    EXPECT_EQ(second.OpenPort(pty.device()), 0);
    EXPECT_EQ(sio.ClosePort(), 1);
    EXPECT_EQ(second.OpenPort(pty.device()), 1);
}

TEST(SioClosedTest, ClosedPortOperationsFail)
{
    C_Sio sio;
    TempDir dir;
    dir.write("plain", "no device");
    // A missing path and a regular file are both refused, and ClosePort on a port that was never
    // opened returns 0.
    EXPECT_EQ(sio.OpenPort((dir / "missing").c_str()), 0);
    EXPECT_EQ(sio.OpenPort((dir / "plain").c_str()), 0) << "a file is no serial port";
    EXPECT_EQ(sio.ClosePort(), 0);

    char buffer[8] = "abc";
    // count starts at 9 so the checks show failing calls reset it to 0.
    long count = 9;
    EXPECT_EQ(sio.SendByte('x'), 0);
    EXPECT_EQ(sio.Puts("x"), 0);
    EXPECT_EQ(sio.SendBuf(buffer, 3, &count), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(sio.RecvByte(C_Sio::indefiniteWait), -1);
    EXPECT_EQ(sio.RecvByte(50), -1);
    EXPECT_EQ(sio.PeekByte(), -1);
    count = 9;
    EXPECT_EQ(sio.RecvBuf(buffer, 3, &count), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(sio.QueryInput(), 0);
    EXPECT_EQ(sio.QueryOutput(), 0);
    EXPECT_EQ(sio.ClearInput(), 0);
    EXPECT_EQ(sio.ClearOutput(), 0);
    EXPECT_EQ(sio.FlushOutput(), 0);
    EXPECT_EQ(sio.SetBPS(9600), 0);
    EXPECT_EQ(sio.SetParams(9600, 'n', 8, 1), 0);
    EXPECT_EQ(sio.SetDTR(1), 0);
    EXPECT_EQ(sio.SetRTS(1), 0);
    EXPECT_EQ(sio.SetXON(1), 0);
    EXPECT_EQ(sio.SetBreak(1), 0);
    EXPECT_EQ(sio.HasCarrier(), 0);
}

TEST(SioLineFlagsTest, LineControlToTermios)
{
    struct Case {
        int parity, dataBits, stopBits;
        bool taken;
        tcflag_t flags;
        const char* why;
    };
    // Parity letters are case-insensitive and unknown ones mean none. A stop value of 15 gives
    // CSTOPB only with five data bits; any other value, including 0, is one stop bit. Only 5 to 8
    // data bits are accepted.
    const Case cases[] = {
        {'n', 8, 1, true, CS8, "no parity, one stop bit"},
        {'x', 7, 1, true, CS7, "an unknown letter is no parity"},
        {'O', 7, 1, true, CS7 | PARENB | PARODD, "odd"},
        {'e', 6, 2, true, CS6 | PARENB | CSTOPB, "even, two stop bits"},
        {'m', 8, 1, true, CS8 | PARENB | CMSPAR | PARODD, "mark"},
        {'S', 8, 1, true, CS8 | PARENB | CMSPAR, "space"},
        {'n', 5, 15, true, CS5 | CSTOPB, "one and a half stop bits with five data bits"},
        {'n', 5, 1, true, CS5, "five data bits, one stop bit"},
        {'n', 8, 15, true, CS8, "any other stop value is one stop bit beyond five data bits"},
        {'n', 8, 0, true, CS8, "zero stop bits is one"},
        {'n', 4, 1, false, 0, "four data bits"},
        {'n', 9, 1, false, 0, "nine data bits"},
    };
    for (const Case& c : cases) {
        tcflag_t flags = 0;
        EXPECT_EQ(SioLineFlags(c.parity, c.dataBits, c.stopBits, flags), c.taken) << c.why;
        if (c.taken) {
            // flags are compared only when the call accepted the input.
            EXPECT_EQ(flags, c.flags) << c.why;
        }
    }
}

TEST(SioLineFlagsTest, BitRates)
{
    const std::pair<long, speed_t> rates[] = {{50, B50}, {300, B300}, {9600, B9600}, {57600, B57600},
                                              {115200, B115200}, {4000000, B4000000}};
    for (const auto& [bps, expected] : rates) {
        speed_t speed = 0;
        EXPECT_TRUE(SioSpeed(bps, speed)) << bps;
        EXPECT_EQ(speed, expected) << bps;
    }
    speed_t speed = 0;
    // Zero, a negative value, 9601, the B9600 constant, and the 14400 and 28800 rates, which have
    // no termios constant, are all refused.
    for (long bps : {0L, -9600L, 9601L, long(B9600), 14400L, 28800L})
        EXPECT_FALSE(SioSpeed(bps, speed)) << bps;
}

}  // namespace
