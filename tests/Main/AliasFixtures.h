#pragma once
// Alias files for the tests of the alias list: real ALIAS.DAT lines written by
// CAlias itself, and the window that hosts the list in place of the main
// window, recording the status texts the list sends it.

#include "Alias.h"
#include "IFrameWindow.h"
#include "IHandler.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// An alias with a system name, an address and a list file name.
CAlias MakeAlias(const char* system, const char* address, const char* listName = "", const char* comment = "");
// The line CAlias writes for an alias, CR LF included.
std::string AliasLine(const CAlias& alias);
// Writes the aliases into an alias file.
void WriteAliasFile(const std::filesystem::path& path, const std::vector<CAlias>& aliases);
// count aliases named "System 00001" and so on, addresses 2:1/1 upwards.
std::vector<CAlias> NumberedAliases(int count);

// Processes events until done is true or about ten seconds have passed; the
// final value of done.
bool WaitUntil(const std::function<bool()>& done);

// A plain frame in place of the main window: it takes the status texts
// (0x1004) and records them.
class StatusFrame : public IFrameWindow, private IHandler {
public:
    StatusFrame();
    std::vector<std::string> statusTexts;

private:
    bool dispatchHandlerEvent(IEvent& event) override;
};
