/*
 * Creates dir's out folder, then rewrites the global config in place, clearing the own addresses
 * before adding the single test address.
 */
#include "TemporaryOutbound.h"

#include "Config.h"

void UseTemporaryOutbound(const TempDir& dir)
{
    std::filesystem::create_directory(dir / "out");
    config.SetMailer(CConfig::mailerBinkleyTerm);
    config.SetLogFile((dir.dir() + "VESK2.LOG").c_str());
    config.SetOutbound((dir.dir() + "out/").c_str());
    config.SetSecureOutbound("");
    config.SetSemaphore("");
    config.SetNodelistPath("");
    config.MyAKA().removeAll();
    config.MyAKA().add(CFidoAddr("2:2400/100"));
}
