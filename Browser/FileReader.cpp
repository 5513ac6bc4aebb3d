/*
 * Indexes a line-based list file on a background thread and answers lookups from that index. Open
 * opens the file and takes its size, and Start runs Run on the thread. Run cuts the file into
 * blocks of linesPerBlock lines, each a start offset and a line count, appends them to m_blocks
 * and posts progress to the notify window. The index is shared under the access semaphore: the
 * indexer holds it while counting and gives it up every two blocks. Lookups take it through
 * lockIndex and, when they need a block not yet counted, wait on m_progress, which addBlock and
 * endRun signal. Close stops the thread before clearing the index.
 */
#include "FileReader.h"

#include "LineEnds.h"

#include "Config.h"

#include "ThreadPriority.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

// The scan chunk holds this many bytes.
constexpr long readBufferSize = 65536;
// Progress goes out after every this many blocks.
constexpr int blocksPerReport = 2;
// How long a lookup waits for the indexer at the end of the index.
constexpr long blockWaitMs = 1000;
// How long LineOfPos waits for each further block while it scans at the end of the index.
constexpr long positionWaitMs = 300;

// part * 100 / whole, rounded half up, for any 64-bit sizes.
int PercentOf(long part, long whole)
{
    if (whole <= 0)
        return 0;
    const unsigned __int128 scaled = static_cast<unsigned __int128>(part) * 100;
    const unsigned __int128 quotient = scaled / static_cast<unsigned long>(whole);
    const unsigned __int128 remainder = scaled % static_cast<unsigned long>(whole);
    const bool roundUp = remainder >= static_cast<unsigned long>(whole) - remainder;
    return static_cast<int>(quotient + (roundUp ? 1 : 0));
}

}  // namespace

CFileReader::CFileReader() : m_file(readBufferSize), m_chunk(readBufferSize)
{
}

CFileReader::~CFileReader()
{
    Close();
}

// m_runEnded is cleared before the thread starts, so waiters do not see the previous run's end. A
// failed start ends the run at once so nobody waits for it.
bool CFileReader::Start()
{
    m_runEnded = false;
    if (CThread::Start())
        return true;
    endRun();
    return false;
}

int CFileReader::Run()
{
    // Without an open file the run ends at once, which wakes any waiter.
    if (!m_opened) {
        endRun();
        return 0;
    }
    SetCurrentThreadPriority(config.ReaderPrioClass(), config.ReaderPrioLevel());

    // The index stays locked for the whole scan except at the report points below.
    requestAccessSem();
    long offset = 0;
    int blocksSinceReport = 0;
    m_chunkStart = 0;
    m_chunkValid = 0;
    while (!StopRequested()) {
        Block block{offset, 0};
        bool endOfData = false;
        // A first block is always added, even with no lines, so an empty file still has one block
        // at offset 0.
        if (!countBlock(offset, block, offset, endOfData) && !m_blocks.empty())
            break;  // the list ended (or shrank) where this block would start
        addBlock(block);
        // The scan also ends when the next offset reaches the size taken at Open, even if the file
        // has grown since.
        const bool last = endOfData || offset >= m_fileSize;
        if (++blocksSinceReport == blocksPerReport) {
            postProgress(PercentOf(offset, m_fileSize));
            blocksSinceReport = 0;
            if (!last) {
                // Another thread may want the index now: let it have its turn.
                releaseAccessSem();
                // Yielding only when some lookup is blocked in lockIndex gives that lookup a
                // chance to take the semaphore before this thread takes it back.
                if (m_waiters > 0)
                    std::this_thread::yield();
                requestAccessSem();
            }
        }
        if (last)
            break;
    }
    // Progress 100 goes out after the lock is released, however the loop ended, including on a
    // stop request.
    releaseAccessSem();
    postProgress(100);
    endRun();
    return 0;
}

int CFileReader::execute()
{
    // After a failure the semaphore may be held more than once; releasing until the call reports
    // false frees it for lookups, and the end of the run is then announced as on a normal end.
    const int result = RunCaught();
    if (Failure()) {
        // The run may have thrown while it held the index.
        while (releaseAccessSem())
            continue;
        postProgress(100);
        endRun();
    }
    Finish(result);
    return 0;
}

// A line ends at LF; a last line without one counts when it holds a byte.
bool CFileReader::countBlock(long offset, Block& block, long& nextOffset, bool& endOfData)
{
    long position = offset;
    long lineStart = offset;
    while (block.lines < linesPerBlock) {
        if (position >= m_chunkStart + m_chunkValid) {
            // A seek that fails or a read that returns nothing ends the data.
            if (m_file.Seek(position) != position) {
                endOfData = true;
                break;
            }
            m_chunkStart = position;
            m_chunkValid = m_file.Read(m_chunk.data(), readBufferSize);
            if (m_chunkValid <= 0) {
                m_chunkValid = 0;
                endOfData = true;
                break;
            }
        }
        const char* chunk = m_chunk.data();
        long passed = 0;
        const char* after = nullptr;
        // When SkipLineEnds returns a position, scanning resumes right after the last counted line
        // end; otherwise it moves to the chunk's end and reads on from there.
        const char* found = SkipLineEnds(chunk + (position - m_chunkStart), chunk + m_chunkValid,
                                         linesPerBlock - block.lines, &passed, &after);
        block.lines += static_cast<int>(passed);
        if (passed > 0)
            lineStart = m_chunkStart + (after - chunk);
        position = found ? lineStart : m_chunkStart + m_chunkValid;
    }
    // Bytes after the last LF form one more line only at the end of the data and only when the
    // block has room; a full block leaves them to the next block.
    if (endOfData && position > lineStart && block.lines < linesPerBlock) {
        ++block.lines;
        lineStart = position;
    }
    nextOffset = lineStart;
    return block.lines > 0;
}

// Taking and dropping the mutex before notifying means each waiter either has not yet checked its
// predicate or is already waiting, so the wake-up is not lost. With wait set, the second Stop
// call, with 1, follows the wake-up.
void CFileReader::Stop(int wait)
{
    CThread::Stop(0);
    // Lookups waiting for a block need not wait any longer.
    { std::lock_guard<std::mutex> lock(m_progressGuard); }
    m_progress.notify_all();
    if (wait)
        CThread::Stop(1);
}

void CFileReader::addBlock(const Block& block)
{
    // Called with the index locked; the counter under m_progressGuard is what waitForBlock
    // compares against.
    m_blocks.push_back(block);
    {
        std::lock_guard<std::mutex> lock(m_progressGuard);
        ++m_progressCount;
    }
    m_progress.notify_all();
}

// m_waiters counts callers blocked here; Run yields to them at its report points.
void CFileReader::lockIndex()
{
    ++m_waiters;
    requestAccessSem();
    --m_waiters;
}

void CFileReader::postProgress(int percent) const
{
    // A zero handle means no window receives progress.
    if (m_notifyWindow.asUnsigned() != 0)
        m_notifyWindow.postEvent(progressId, IEventParameter1(percent), IEventParameter2(0));
}

void CFileReader::endRun()
{
    {
        std::lock_guard<std::mutex> lock(m_progressGuard);
        m_runEnded = true;
        ++m_progressCount;
    }
    m_progress.notify_all();
}

// Must be called with the index locked. It takes a snapshot of the progress count, then releases
// the index so the indexer can add a block. It waits until the count moves, Finished() is true or
// the timeout passes, and locks the index again before returning.
void CFileReader::waitForBlock(long timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_progressGuard);
    const unsigned long seen = m_progressCount;
    lock.unlock();
    releaseAccessSem();
    lock.lock();
    m_progress.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                        [&] { return m_progressCount != seen || Finished(); });
    lock.unlock();
    lockIndex();
}

int CFileReader::Open(const char* path)
{
    // Close first stops any running indexer and drops the old index. A failed open leaves m_opened
    // false and returns 0.
    Close();
    m_opened = m_file.Open(path, CFile::readOnly | CFile::denyWrite) == 0;
    if (m_opened) {
        m_fileSize = m_file.Length();
        m_file.Seek(0);
    }
    return m_opened ? 1 : 0;
}

void CFileReader::Close()
{
    // The thread is stopped and waited for before the index is cleared under the lock.
    Stop(1);
    if (!m_opened)
        return;
    lockIndex();
    m_file.Close();
    m_blocks.clear();
    m_opened = false;
    m_fileSize = 0;
    releaseAccessSem();
}

// Measured by the offset where the last indexed block starts, so the result stays below 100 until
// the run has ended; an empty index gives 0.
int CFileReader::PercentRead()
{
    lockIndex();
    int percent = 0;
    if (!m_blocks.empty())
        percent = m_runEnded ? 100 : PercentOf(m_blocks.back().offset, m_fileSize);
    releaseAccessSem();
    return percent;
}

long CFileReader::LastLine()
{
    lockIndex();
    // Example: three blocks, the last holding 5 lines, give 2 * linesPerBlock + 5 lines and a
    // zero-based last line of 2 * linesPerBlock + 4. No blocks give 0.
    long lines = m_blocks.empty()
                     ? 0
                     : static_cast<long>(m_blocks.size() - 1) * linesPerBlock + m_blocks.back().lines;
    releaseAccessSem();
    return lines > 0 ? lines - 1 : 0;
}

// Returns the first line of the block that holds offset, or -1 with no index. On reaching the last
// known block while indexing goes on, it waits up to positionWaitMs for a further block each time
// before deciding.
long CFileReader::LineOfPos(long offset)
{
    lockIndex();
    long line = -1;
    if (!m_blocks.empty()) {
        size_t index = 0;
        for (;;) {
            if (index + 1 == m_blocks.size() && !Finished())
                waitForBlock(positionWaitMs);
            if (index + 1 >= m_blocks.size() || offset < m_blocks[index + 1].offset)
                break;
            ++index;
        }
        line = static_cast<long>(index) * linesPerBlock;
    }
    releaseAccessSem();
    return line;
}

int CFileReader::LinePercent(long line)
{
    // LastLine is zero-based, so lines is at least 1 and the division is defined; the result
    // rounds half up.
    const long lines = LastLine() + 1;
    return static_cast<int>(static_cast<double>(line) * 100.0 / static_cast<double>(lines) + 0.5);
}

bool CFileReader::LoadBlock(long number, CLinePage& page)
{
    // A negative block number fails at once.
    if (number < 0)
        return false;
    lockIndex();
    // Each block that is still missing may take the indexer up to a second.
    size_t known = m_blocks.size();
    // Waiting stops when the run has finished or when a wait of blockWaitMs brought no new block.
    while (static_cast<size_t>(number) >= m_blocks.size() && !Finished()) {
        waitForBlock(blockWaitMs);
        if (m_blocks.size() == known)
            break;
        known = m_blocks.size();
    }
    bool loaded = false;
    const size_t index = static_cast<size_t>(number);
    if (index < m_blocks.size() && m_file.Seek(m_blocks[index].offset) == m_blocks[index].offset) {
        const Block block = m_blocks[index];
        // The block's bytes run to the next block's start, or to the size from Open for the last
        // block.
        const long end = index + 1 < m_blocks.size() ? m_blocks[index + 1].offset : m_fileSize;
        const long length = end - block.offset;
        // Blocks that fit in maxBlockBytes are read in one piece; longer ones are read line by
        // line into slots of slotSize.
        if (length <= CLinePage::maxBlockBytes) {
            std::vector<char>& bytes = page.byteBuffer();
            bytes.resize(static_cast<size_t>(length));
            const long got = m_file.Read(bytes.data(), length);
            int lines = block.lines;
            if (got < length) {
                // The list shrank since it was indexed: only the lines still there.
                const long ends = static_cast<long>(CountLineEnds(bytes.data(), bytes.data() + got));
                const bool partial = got > 0 && bytes[static_cast<size_t>(got - 1)] != '\n';
                // Example: a block indexed with 10 lines that now reads 6 LFs and a trailing
                // partial line holds 7 lines; the count never rises above the indexed one.
                lines = static_cast<int>(std::min<long>(lines, ends + (partial ? 1 : 0)));
            }
            page.holdBytes(got, lines);
        } else {
            int count = 0;
            // Reading stops at the block's line count or when Gets returns nothing.
            while (count < block.lines && m_file.Gets(page.slot(count), CLinePage::slotSize) > 0)
                ++count;
            page.holdSlots(count);
        }
        // Any in-range block whose offset could be sought counts as loaded, even with fewer bytes
        // or lines than were indexed.
        loaded = true;
    }
    releaseAccessSem();
    return loaded;
}
