/*
 * Copies one file to a new name on the dialog's thread and reports progress to the dialog as
 * percentages. Run reads the source in fixed chunks and writes them to an atomic target that is
 * committed only when the name is still free. After each chunk it posts progressId, which the
 * progress handler turns into PaintBar on the user-interface thread. Run records the outcome in
 * m_messageId and m_error, and Message turns them into text.
 */
#include "FileCopyDlg.h"

#include "Descriptor.h"
#include "FileErrorText.h"
#include "FileStatus.h"
#include "IApplication.h"
#include "IAtomicFile.h"
#include "IStaticText.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Resource ids of the dialog's controls and of the user resource library's strings.
constexpr unsigned long sourceTextId = 387;
constexpr unsigned long targetTextId = 388;
constexpr unsigned long progressFrameId = 390;

constexpr unsigned long writeFailedText = 5086;
constexpr unsigned long readFailedText = 5087;
constexpr unsigned long targetNotOpenedText = 5088;
constexpr unsigned long sourceNotOpenedText = 5089;
constexpr unsigned long noBufferText = 5090;
constexpr unsigned long copiedText = 5091;
constexpr unsigned long nameTakenText = 5125;

// 32 KiB per read and write, and also the size of the one buffer.
constexpr long chunkSize = 32768;

// Where the copied bytes come from: only a regular file, so that a pipe or a
// device found at the name fails the copy at once instead of holding its
// thread.
class Source {
public:
    // The descriptor is opened read-only; isOpen tells whether that worked.
    explicit Source(const IString& path) : m_fd(OpenFile(path, O_RDONLY)) {}

    bool isOpen() const { return m_fd.isOpen(); }
    // The length in bytes; -1 when it cannot be told.
    long long length() const
    {
        struct stat status;
        return fstat(m_fd.get(), &status) == 0 ? static_cast<long long>(status.st_size) : -1;
    }
    bool read(char* bytes, long length)
    {
        while (length > 0) {
            // A signal-interrupted read is retried. End of file (0) before all wanted bytes have
            // arrived fails the read, so a source that shrinks after its length was taken fails
            // the copy.
            const ssize_t got = ::read(m_fd.get(), bytes, static_cast<size_t>(length));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            bytes += got;
            length -= got;
        }
        return true;
    }

private:
    Descriptor m_fd;
};

}  // namespace

// Paints the bar when the copy reports its progress.
class CFileCopyProgressHandler : public IHandler {
public:
    explicit CFileCopyProgressHandler(CFileCopyDlg& dialog) : m_dialog(dialog) {}

protected:
    bool dispatchHandlerEvent(IEvent& event) override
    {
        if (event.eventId() != CFileCopyDlg::progressId)
            return false;
        // The first parameter carries the percentage posted by Run.
        m_dialog.PaintBar(static_cast<int>(event.parameter1().asLong()));
        // Taking the event keeps it away from later handlers.
        return true;
    }

private:
    CFileCopyDlg& m_dialog;
};

// m_messageId starts as the no-buffer text, and Run overwrites it on every path past the
// allocation.
CFileCopyDlg::CFileCopyDlg(const char* source, const char* target, IWindow* owner)
    : CThreadDlg(dialogId, owner),
      m_source(source),
      m_target(target),
      m_messageId(noBufferText),
      m_progressHandler(std::make_unique<CFileCopyProgressHandler>(*this))
{
    IStaticText(sourceTextId, this).setText(m_source);
    IStaticText(targetTextId, this).setText(m_target);
    m_progressHandler->handleEventsFor(this);
}

CFileCopyDlg::~CFileCopyDlg()
{
    // Run reads m_source, m_target and the message fields, so the thread is stopped while those
    // members still exist.
    Stop(1);
    m_progressHandler->stopHandlingEventsFor(this);
}

IString CFileCopyDlg::Message() const
{
    // Only a refused target gets a composed text, because it needs the path and m_error.
    if (m_messageId == targetNotOpenedText)
        return TargetRefusedText(m_target, m_error);
    return IApplication::current().userResourceLibrary().loadString(m_messageId);
}

IString CFileCopyDlg::TargetRefusedText(const IString& path, int error)
{
    const IResourceLibrary& strings = IApplication::current().userResourceLibrary();
    // With EEXIST the reason is the name-taken string; any other number goes through
    // WriteErrorText.
    return path + "\n\n" + strings.loadString(targetNotOpenedText) + "\n"
           + (error == EEXIST ? strings.loadString(nameTakenText) : WriteErrorText(error));
}

int CFileCopyDlg::Run()
{
    // The buffer is allocated inside the try so that an out-of-memory condition ends the copy with
    // noBufferText rather than an exception.
    std::vector<char> buffer;
    try {
        buffer.resize(chunkSize);
    } catch (const std::bad_alloc&) {
        m_messageId = noBufferText;
        return 1;
    }
    Source source(m_source);
    if (!source.isOpen()) {
        m_messageId = sourceNotOpenedText;
        return 1;
    }
    // Written beside the name and put there only when the name is still
    // free at the end: whatever stands there by then (the source itself,
    // a file of the user's, a link that another account planted after the
    // name was checked) stays as it is.
    if (QueryEntryKind(m_target) != IEntryKind::none) {
        m_messageId = targetNotOpenedText;
        m_error = EEXIST;
        return 1;
    }
    IAtomicFile target(m_target);
    if (!target.isGood()) {
        m_messageId = targetNotOpenedText;
        m_error = errno;
        return 1;
    }

    // A length of -1 fails the copy with readFailedText and skips the loop.
    const long long length = source.length();
    bool failed = length < 0;
    if (failed)
        m_messageId = readFailedText;
    // For a length of 0 the scale is never used, because remaining starts at 0 and the loop is
    // skipped. The empty target is then committed as usual.
    const float scale = 100.0f / static_cast<float>(length);
    long long remaining = failed ? 0 : length;
    while (remaining > 0) {
        // For example, with a length of 40000 the first chunk is 32768 bytes and the second is
        // 7232.
        const long chunk = remaining < chunkSize ? static_cast<long>(remaining) : chunkSize;
        if (!source.read(buffer.data(), chunk)) {
            m_messageId = readFailedText;
            failed = true;
        } else if (!target.write(buffer.data(), static_cast<unsigned long>(chunk))) {
            m_messageId = writeFailedText;
            failed = true;
        }
        remaining -= chunk;
        // Percent done, rounded. With a length of 40000, after the first chunk this is 32768 ×
        // 0.0025 + 0.5 = 82.42, giving 82. Progress is posted even for a chunk that failed, before
        // the loop breaks.
        const int percent = static_cast<int>(static_cast<float>(length - remaining) * scale + 0.5f);
        PostToDialog(progressId, IEventParameter1(percent));
        if (failed)
            break;
    }
    // commitAsNew puts the file at its name only if nothing stands there. EEXIST means the name
    // was taken after the earlier check, and it is reported like a refused target.
    if (!failed && !target.commitAsNew()) {
        m_messageId = errno == EEXIST ? targetNotOpenedText : writeFailedText;
        m_error = errno;
        failed = true;
    }
    if (failed)
        return 1;
    // This is the one path that sets dialog result 1; every failure leaves the default of 2.
    SetResult(1);
    m_messageId = copiedText;
    return 0;
}

void CFileCopyDlg::PaintBar(int percent)
{
    // The bar fills the left percent share of the frame control. For example, a width of 200 at 33
    // percent gives a box 66 wide, from x 0 to 65.
    IWindow frame(progressFrameId, this);
    const long width = frame.size().width() * percent / 100;
    // Zero percent, or a bar too narrow to reach one pixel, draws nothing.
    if (width <= 0)
        return;
    const long height = frame.size().height();
    frame.presSpace().drawBox(IPoint(0, 0), IPoint(width - 1, height - 1), IColor(IColor::red),
                              IColor(IColor::black));
}
