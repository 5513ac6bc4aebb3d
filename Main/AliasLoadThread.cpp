#include "AliasLoadThread.h"

#include "AliasContainer.h"
#include "AliasContainerObj.h"
#include "Alias.h"
#include "File.h"

#include "FileStatus.h"

#include <cstring>
#include <memory>

namespace {

constexpr long fileBufferSize = 32768;
constexpr int lineBufferSize = 32768;
// Aliases of older versions end after the area-title file name, the
// twentieth field; a line with fewer fields has been cut.
constexpr int leastFieldSeparators = 19;

}  // namespace

CAliasLoadThread::CAliasLoadThread(const IWindowHandle& container, const IString& path)
    : m_container(container), m_path(path)
{
}

CAliasLoadThread::~CAliasLoadThread()
{
    Stop(1);
}

bool CAliasLoadThread::IsSoundLine(const char* line, int consumed)
{
    const size_t length = std::strlen(line);
    // More consumed than the stored text and its CR LF: the line was longer
    // than the buffer, or held NUL or CR bytes.
    if (static_cast<size_t>(consumed) > length + 2)
        return false;
    int separators = 0;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(line); *c; ++c) {
        if (*c == '\x01')
            ++separators;
        else if (*c < 0x20 && *c != '\x02' && *c != '\t')
            return false;
    }
    return separators >= leastFieldSeparators;
}

int CAliasLoadThread::Run()
{
    CFile file(fileBufferSize);
    const int opened = file.Open(m_path, CFile::readOnly | CFile::denyWrite);
    unsigned long skipped = 0;
    // A file that exists but cannot be read is no empty list.
    bool complete = opened == 0 || QueryEntryKind(m_path) == IEntryKind::none;
    if (opened == 0) {
        std::unique_ptr<char[]> line(new char[lineBufferSize]);
        int consumed;
        while ((consumed = file.Gets(line.get(), lineBufferSize)) > 0) {
            if (StopRequested()) {
                complete = false;
                break;
            }
            if (line[0] == '\0' && consumed <= 2)
                continue;
            if (!IsSoundLine(line.get(), consumed)) {
                ++skipped;
                continue;
            }
            CAlias alias;
            alias.ReadFromLine(line.get());
            m_container.postEvent(CAliasContainer::addAliasId, IEventParameter1(),
                                  std::make_unique<CAliasContainerObj>(alias));
        }
        // Gets ends early when the file fails to read.
        if (file.Tell() < file.Length())
            complete = false;
        file.Close();
    }
    m_container.postEvent(CAliasContainer::loadDoneId, IEventParameter1(skipped),
                          IEventParameter2(complete ? completeLoad : partialLoad));
    return opened;
}

int CAliasLoadThread::execute()
{
    const int result = RunCaught();
    if (Failure())
        m_container.postEvent(CAliasContainer::loadDoneId, IEventParameter1(0), IEventParameter2(partialLoad));
    Finish(result);
    return 0;
}
