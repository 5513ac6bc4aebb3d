// The browser on a generated list of 1,000,000 lines (about 75 MB, code page
// 437), against wc -l on the same file:
//   (a) from creating the browser window to its first painted screen,
//   (b) from opening the list in a navigator to the indexer's final 100%
//       message in the window it reports to, beside wc -l,
//   (c) GetLine of 10,000 random lines after indexing, the average per line,
//   (d) the growth of the resident memory from the browser's first screen to
//       the end of indexing and the random reads: what the whole list costs
//       (the window's own memory beside it).
// Times are the best of three runs; the memory is that of the first.
//
// With --picture PNG LIST it instead opens LIST in a browser window and saves
// a picture of the window, to look at what the browser paints.

#include "FileListGenerator.h"

#include "Alias.h"
#include "BrowserWindow.h"
#include "StringFunctions.h"

#include "IApplication.h"
#include "IFrameWindow.h"
#include "IHandler.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr long listLines = 1000000;
constexpr int runs = 3;
constexpr int randomReads = 10000;

double Since(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

double WcSeconds(const std::string& path)
{
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        execlp("wc", "wc", "-l", path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The resident set of this process in kB.
long ResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return 0;
}

CAlias DemoAlias()
{
    CAlias alias;
    alias.SetSystem("Nordlicht BBS");
    alias.SetFidoAddr(CFidoAddr("2:240/5301"));
    alias.SetMaxReqSize(10 * 1024 * 1024);
    alias.SetMaxReqCount(20);
    return alias;
}

CBrowserWindow* OpenWindow(const std::string& path, CAlias* alias)
{
    auto* window = new CBrowserWindow(path.c_str(), alias, IRectangle(0, 0, 760, 560), nullptr, 50,
                                      IWindow::desktopWindow(), nullptr);
    window->setAutoDeleteObject();
    window->show();
    return window;
}

struct Figures {
    double firstScreen = 0;
    double indexed = 0;
    double getLine = 0;
    long windowKb = 0;
    long listKb = 0;
    long lastLine = 0;
};

// Receives the indexer's messages and notes when the final one arrives.
class ProgressWatch : public IHandler {
public:
    bool ended = false;

protected:
    bool dispatchHandlerEvent(IEvent& event) override
    {
        if (event.eventId() != CFileReader::progressId)
            return false;
        ended = event.parameter1().asLong() == 100;
        return true;
    }
};

double IndexSeconds(const std::string& path)
{
    IFrameWindow window(1);
    ProgressWatch watch;
    watch.handleEventsFor(&window);
    QElapsedTimer timer;
    timer.start();
    CNavigator navigator(&window);
    navigator.Open(path.c_str());
    navigator.Reader().Start();
    while (!watch.ended || !navigator.Reader().Finished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return Since(timer);
}

void MeasureBrowser(const std::string& path, Figures& figures)
{
    CAlias alias = DemoAlias();
    const long residentBefore = ResidentKb();
    QElapsedTimer timer;
    timer.start();
    CBrowserWindow* window = OpenWindow(path, &alias);
    CBrowser* view = window->View();
    while (view->CursorLine() != 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    figures.firstScreen = Since(timer);
    const long residentShown = ResidentKb();
    CFileReader& reader = view->Navigator()->Reader();
    while (!reader.Finished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    QCoreApplication::processEvents();

    CNavigator& navigator = *view->Navigator();
    std::mt19937 random(11);
    {
        CNavigatorLock lock(navigator);
        figures.lastLine = navigator.LastLine();
        std::uniform_int_distribution<long> line(0, figures.lastLine);
        QElapsedTimer reads;
        reads.start();
        for (int i = 0; i < randomReads; ++i) {
            if (!navigator.GetLine(line(random))) {
                std::fprintf(stderr, "a line could not be read\n");
                std::exit(1);
            }
        }
        figures.getLine = Since(reads) / randomReads;
    }
    figures.windowKb = residentShown - residentBefore;
    figures.listKb = ResidentKb() - residentShown;
    window->destroy();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int Picture(const char* picture, const char* list)
{
    CAlias alias = DemoAlias();
    CBrowserWindow* window = OpenWindow(list, &alias);
    while (!window->View()->Navigator()->Reader().Finished() || window->View()->CursorLine() != 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    const bool saved = window->widget()->grab().save(picture);
    window->destroy();
    return saved ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    IApplication::current().setArgs(argc, argv).setUserResourceLibrary("VESK2");
    if (argc == 4 && std::strcmp(argv[1], "--picture") == 0)
        return Picture(argv[2], argv[3]);

    char pattern[] = "/tmp/vesk-browser-bench-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string path = std::string(pattern) + "/FILES.LST";
    if (!WriteFileList(path, listLines)) {
        std::perror(path.c_str());
        return 1;
    }
    WcSeconds(path);  // both read from the page cache

    double wc = 1e9;
    Figures best;
    best.firstScreen = best.indexed = best.getLine = 1e9;
    for (int run = 0; run < runs; ++run) {
        wc = std::min(wc, WcSeconds(path));
        best.indexed = std::min(best.indexed, IndexSeconds(path));
        Figures figures;
        MeasureBrowser(path, figures);
        best.firstScreen = std::min(best.firstScreen, figures.firstScreen);
        best.getLine = std::min(best.getLine, figures.getLine);
        if (run == 0) {
            best.windowKb = figures.windowKb;
            best.listKb = figures.listKb;
            best.lastLine = figures.lastLine;
        }
    }
    const std::uintmax_t bytes = std::filesystem::file_size(path);
    std::filesystem::remove_all(pattern);

    std::printf("list:                    %ld lines, %ju bytes\n", best.lastLine + 1, bytes);
    std::printf("(a) first screen:        %8.2f ms (goal: under 50 ms)\n", best.firstScreen * 1000);
    std::printf("(b) indexed (100%%):      %8.2f ms\n", best.indexed * 1000);
    std::printf("    wc -l:               %8.2f ms\n", wc * 1000);
    std::printf("    ratio:               %8.2fx (goal: within 3x)\n", best.indexed / wc);
    std::printf("(c) GetLine, random:     %8.2f us per line (goal: under 20 us)\n", best.getLine * 1e6);
    std::printf("(d) resident growth:     %8.2f MB for the list (goal: under 5 MB), %.2f MB for the window\n",
                best.listKb / 1024.0, best.windowKb / 1024.0);
    return 0;
}
