#include "BusyFlag.h"

#include "ForkedChild.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

TEST(BusyFlag, AStaleFlagIsTakenOverByOneAtATime)
{
    // Mailers and requests started side by side find the flag a mailer left
    // when it died: each may remove only the flag it judged stale, never the
    // one another has just made in its place.
    constexpr int takers = 8;
    constexpr int rounds = 20;
    enum Outcome { held = 0, heldTogether = 1, busy = 2, failed = 3 };
    TempDir dir;
    const std::filesystem::path flag = dir / "09ac0001.bsy";
    const std::filesystem::path holder = dir / "holder";
    for (int round = 0; round < rounds; ++round) {
        dir.write("09ac0001.bsy", "");
        std::filesystem::last_write_time(flag, std::filesystem::file_time_type::clock::now() - std::chrono::hours(13));
        std::vector<std::unique_ptr<ForkedChild>> children;
        for (int taker = 0; taker < takers; ++taker) {
            children.push_back(std::make_unique<ForkedChild>([&flag, &holder](ForkedChild::Line& line) {
                line.awaitWord();
                BusyFlag busyFlag;
                if (!busyFlag.take(flag.c_str()))
                    return busyFlag.Busy() ? busy : failed;
                // Only one may make the mark while it holds the flag.
                const int mark = open(holder.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
                if (mark < 0)
                    return heldTogether;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                close(mark);
                unlink(holder.c_str());
                return held;
            }));
        }
        for (const auto& child : children)
            child->tell();
        int holders = 0;
        for (const auto& child : children) {
            const int outcome = child->exitCode();
            EXPECT_NE(outcome, heldTogether) << "round " << round << ": two held the flag at once";
            EXPECT_NE(outcome, failed) << "round " << round;
            holders += outcome == held;
        }
        EXPECT_GE(holders, 1) << "round " << round;
        EXPECT_FALSE(std::filesystem::exists(flag)) << "round " << round << ": every holder gave the flag up";
        if (HasFailure())
            break;
    }
}

}  // namespace
