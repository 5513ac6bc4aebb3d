#include "Thread.h"

#include "IException.h"

CThread::CThread() = default;

CThread::~CThread()
{
    CThread::Stop(1);
    // The done event is posted from inside the run; wait until the thread has
    // left it too, before the event itself goes away.
    join();
}

int CThread::requestAccessSem()
{
    return m_access.request(IMutexSem::indefiniteWait) ? 1 : 0;
}

int CThread::releaseAccessSem()
{
    return m_access.release() ? 1 : 0;
}

bool CThread::Start()
{
    requestAccessSem();
    if (!m_done.wait(IEventSem::immediate)) {
        releaseAccessSem();
        return false;
    }
    join();  // a run that has just posted its end may not have left yet
    m_stop = 0;
    m_failure = nullptr;
    m_done.reset();
    releaseAccessSem();
    if (start(Entry, this))
        return true;
    requestAccessSem();
    m_stop = 1;
    m_done.post();
    releaseAccessSem();
    return false;
}

void CThread::Stop(int wait)
{
    requestAccessSem();
    m_stop = 1;
    releaseAccessSem();
    if (wait)
        m_done.wait(IEventSem::indefiniteWait);
}

int CThread::execute()
{
    Finish(RunCaught());
    return 0;
}

int CThread::RunCaught()
{
    try {
        return Run();
    } catch (const IException&) {
        m_failure = std::current_exception();
    } catch (const std::exception& exception) {
        m_failure = std::make_exception_ptr(IException(exception.what()));
    } catch (...) {
        m_failure = std::make_exception_ptr(IException("unknown exception"));
    }
    return failedResult;
}

int CThread::Run()
{
    return 0;
}

void CThread::Finish(int result)
{
    m_result = result;
    m_done.post();
}

void CThread::Entry(void* thread)
{
    static_cast<CThread*>(thread)->execute();
}
