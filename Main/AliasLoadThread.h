#pragma once
// CAliasLoadThread: reads the alias file in a worker thread and posts each
// alias, as a complete new record, to the alias container (addAliasId), and
// at the end the load-finished message (loadDoneId) with how the reading
// went. It never touches the container itself. Lines that cannot be an alias
// line (cut short, binary, longer than a line may be) are skipped and
// counted; blank lines are passed over.

#include "Thread.h"

#include "IString.h"
#include "IWindowHandle.h"

class CAliasLoadThread : public CThread {
public:
    // Parameters of the load-finished message.
    static constexpr unsigned long completeLoad = 0;   // parameter 2: every line was read
    static constexpr unsigned long partialLoad = 1;    // parameter 2: stopped, or the file failed part-way
    // Parameter 1 is the number of lines skipped as damaged.

    // Reads path for the container with this window handle.
    CAliasLoadThread(const IWindowHandle& container, const IString& path);
    ~CAliasLoadThread() override;

    // The loading; the result is 0 when the file opened. A stop request ends
    // it at the next line, as a partial load.
    int Run() override;
    // Runs the loading; when it throws, the container still learns that the
    // load has ended, as a partial one.
    int execute() override;

    // Whether a line, as CFile::Gets stored it after consuming `consumed`
    // bytes, can be an alias line.
    static bool IsSoundLine(const char* line, int consumed);

private:
    IWindowHandle m_container;
    IString m_path;
};
