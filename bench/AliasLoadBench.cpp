// Loading an alias list of 10,000 aliases into the alias container, from the
// start of the container to the end of the load, against reading the same
// file with cat. Prints both times and their ratio; the best of five runs each.

#include "AliasContainer.h"
#include "Config.h"
#include "File.h"
#include "ProductInfo.h"

#include "IApplication.h"
#include "IFrameWindow.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int aliasCount = 10000;
constexpr int runs = 5;

void WriteAliases(const std::string& directory)
{
    CFile file(32768);
    if (file.Open((directory + "ALIAS.DAT").c_str(), CFile::create) != 0) {
        std::perror("ALIAS.DAT");
        std::exit(1);
    }
    // Aliases are numbered from 1, so i = 250 gets the address 2:3/50; odd numbers name FILES.LST,
    // which is written below, and even ones MISSING.LST, which is never created.
    for (int i = 1; i <= aliasCount; ++i) {
        CAlias alias;
        alias.SetSystem(IString::format("System %05d", i))
            .SetFidoAddr(IString::format("2:%d/%d", i / 100 + 1, i % 100))
            .SetSysop("Hans Meier")
            .SetCity("Hamburg")
            .SetComment("FidoNet-Werkzeuge, OS/2 und Nachrichten")
            .SetPhone("49-40-5301000")
            .SetPktPwd("GEHEIM")
            .SetListName(i % 2 ? "FILES.LST" : "MISSING.LST");
        alias.WriteToFile(file);
    }
    file.Close();
    CFile list(32768);
    list.Open((directory + "FILES.LST").c_str(), CFile::create);
    list.WriteLn("FILE.ZIP  1234 01-01-26 A file");
    list.Close();
}

double CatSeconds(const std::string& path)
{
    auto start = std::chrono::steady_clock::now();
    // The measured time includes forking and starting cat; its output goes to /dev/null.
    pid_t child = fork();
    if (child == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        execlp("cat", "cat", path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double LoadSeconds()
{
    IFrameWindow frame(1, IWindow::desktopWindow(), nullptr, IRectangle(0, 0, 600, 400));
    frame.show();
    QElapsedTimer timer;
    // The timer starts before the container is made, so its constructor counts toward the load.
    timer.start();
    auto* container = new CAliasContainer(0x8008, &frame, &frame, nullptr);
    frame.setClient(container);
    // Polls with waits of up to 50 ms until the container turns refresh back on, which this
    // benchmark takes as the end of the load.
    while (!container->isRefreshOn())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    // A load that ends with another count would make the time meaningless, so the run stops.
    if (container->objectCount() != aliasCount) {
        std::fprintf(stderr, "loaded %lu aliases instead of %d\n", container->objectCount(), aliasCount);
        std::exit(1);
    }
    // The container is deleted before frame leaves scope, and each run builds a new frame and
    // container.
    delete container;
    return seconds;
}

}  // namespace

int main(int argc, char** argv)
{
    // The last argument 0 keeps a platform the caller has already set; offscreen lets the
    // benchmark run without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    IApplication::current().setArgs(argc, argv).setUserResourceLibrary("VESK2");

    char pattern[] = "/tmp/vesk-alias-bench-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 1;
    }
    std::string directory = std::string(pattern) + "/";
    WriteAliases(directory);
    // Both settings point to the temporary directory before the first load, so the loads find the
    // files just written there.
    prgInfo.SetDirectory(directory.c_str());
    config.SetBBSListPath(directory.c_str());

    // Starting at 1e9 seconds lets the first run's times replace these in the min below.
    double cat = 1e9;
    double load = 1e9;
    for (int run = 0; run < runs; ++run) {
        cat = std::min(cat, CatSeconds(directory + "ALIAS.DAT"));
        load = std::min(load, LoadSeconds());
    }
    std::uintmax_t bytes = std::filesystem::file_size(directory + "ALIAS.DAT");
    std::filesystem::remove_all(pattern);

    std::printf("aliases:            %d (%ju bytes)\n", aliasCount, bytes);
    std::printf("cat ALIAS.DAT:      %8.2f ms\n", cat * 1000);
    std::printf("alias list loaded:  %8.2f ms\n", load * 1000);
    // The ratio divides load by cat, so 20 means the load took twenty times as long.
    std::printf("ratio:              %8.1fx (goal: within 20x)\n", load / cat);
    return 0;
}
