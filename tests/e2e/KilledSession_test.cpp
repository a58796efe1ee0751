// The game killed at random moments around its saves, and a long session's memory: a run the
// game reported finished is never lost from the wallet, and memory does not grow with runs.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Settings.h"
#include "game/flow/PlayerData.h"
#include "tests/e2e/GameProcess.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

std::int64_t CoinsReported(const std::vector<std::string>& lines) {
    std::int64_t coins = 0;
    for (const std::string& line : lines) {
        nlohmann::json report = nlohmann::json::parse(line, nullptr, false);
        if (report.is_object() && report.contains("coins")) {
            coins += report["coins"].get<std::int64_t>();
        }
    }
    return coins;
}

// Resident memory of a running process, in KiB; 0 when it cannot be read.
std::int64_t ResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            return std::stoll(line.substr(6));
        }
    }
    return 0;
}

class KilledSessionTest : public testsupport::EngineTest {
protected:
    // The wallet the next start of the game would load from `data`.
    std::int64_t WalletOnDisk(const fs::path& data) {
        game::PlayerData::Destroy();
        engine::Settings::Set("data_dir", data.string());
        game::PlayerData::Create();
        std::int64_t coins = game::PlayerData::instance()->wallet.Coins();
        game::PlayerData::Destroy();
        return coins;
    }

    testsupport::TempDir folder;
};

// Each trial kills one session at a random moment a few runs in; what the next start loads
// holds at least every run the session reported finished.
TEST_F(KilledSessionTest, AKillNeverLosesAFinishedRun) {
    constexpr int kTrials = 40;
    std::mt19937 random(20261228);
    std::uniform_int_distribution<int> delayMs(30, 900);
    int lost = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        const fs::path data = folder.Path() / ("trial" + std::to_string(trial));
        const fs::path out = folder.Path() / ("out" + std::to_string(trial));
        fs::create_directories(out);
        testsupport::GameProcess game(out, {"--headless", "--bot", "--runs", "1000", "--seed", std::to_string(trial),
                                            "--data-dir", data.string()});
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        game.Kill();
        const std::int64_t reported = CoinsReported(game.OutputLines());
        const std::int64_t onDisk = fs::exists(data) ? WalletOnDisk(data) : 0;
        if (onDisk < reported) {
            ++lost;
            ADD_FAILURE() << "trial " << trial << ": " << reported << " coins reported, " << onDisk << " on disk";
        }
        std::size_t temps = 0;
        for (const auto& entry : fs::directory_iterator(fs::exists(data) ? data : folder.Path())) {
            // The save's own temps: a kill in the first frames may also catch the device id's
            // write, which is not the save's.
            const std::string name = entry.path().filename().string();
            temps += name.starts_with("save.bin") && name.find(".tmp-") != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(temps, 0u) << "the start after the kill removes the killed save's temp file";
    }
    RecordProperty("lost", lost);
}

// A long scripted session: resident memory once the game has settled and at the end differ
// by less than a small bound, so nothing the game holds grows with the number of runs (a
// death event held per run grew it by 1.4 KiB a run).
TEST_F(KilledSessionTest, MemoryStaysFlatOverAFewHundredRuns) {
    if (kSanitized) {
        GTEST_SKIP() << "the sanitizer's quarantine holds freed memory, and its pace is too slow for the session";
    }
    constexpr int kRuns = 250;
    constexpr std::size_t kSettledRuns = 80;
    constexpr std::int64_t kBoundKiB = 128;
    const fs::path out = folder.Path() / "soak";
    fs::create_directories(out);
    testsupport::GameProcess game(out, {"--headless", "--bot", "--runs", std::to_string(kRuns), "--seed", "9",
                                        "--data-dir", (folder.Path() / "soak-data").string()});
    std::int64_t early = 0;
    std::int64_t late = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(150);
    while (game.Running() && std::chrono::steady_clock::now() < deadline) {
        const std::size_t done = game.OutputLines().size();
        const std::int64_t resident = ResidentKiB(game.Pid());
        if (done >= kSettledRuns && early == 0) {
            early = resident;
        }
        if (resident > 0) {
            late = resident;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    ASSERT_EQ(game.Wait(std::chrono::seconds(5)), 0) << game.ErrorText().substr(0, 2000);
    ASSERT_EQ(game.OutputLines().size(), static_cast<std::size_t>(kRuns));
    ASSERT_GT(early, 0);
    std::printf("resident memory: %lld KiB after %zu runs, %lld KiB near run %d\n", static_cast<long long>(early),
                kSettledRuns, static_cast<long long>(late), kRuns);
    EXPECT_LT(late - early, kBoundKiB);
}

}  // namespace
