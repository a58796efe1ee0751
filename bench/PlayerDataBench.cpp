// The profile's save and read, beside the least a save can cost: writing the same bytes to a
// file by hand and syncing them to the disk. Target: Save within twice that reference.

#include <benchmark/benchmark.h>
#include <fcntl.h>   // open
#include <unistd.h>  // write, fsync, close

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "bench/AllocationCounter.h"
#include "bench/TempFolder.h"
#include "engine/core/Random.h"
#include "engine/io/Files.h"
#include "game/flow/PlayerData.h"

namespace bench {
namespace {

// A profile some weeks into play: every power-up owned, a few characters, accessories and
// themes, a full mission list and a high score.
game::PlayerData PlayedProfile(const TempFolder& folder) {
    // With a fixed seed, whatever the calls below draw from engine::Random repeats from run to
    // run, which keeps the saved bytes comparable.
    engine::Random::InitState(7);
    game::PlayerData profile;
    profile.saveFile = (folder.Path() / "save.bin").string();
    profile.wallet.SetCoins(48250);
    profile.wallet.SetPremia(37);
    // Starts at 1, so the type with value 0 gets no entry, and stops before MAX_COUNT. Each amount
    // is three times the type's number: type 2 gets 6.
    for (std::int32_t type = 1; type < static_cast<std::int32_t>(game::ConsumableType::MAX_COUNT); ++type) {
        profile.consumables[static_cast<game::ConsumableType>(type)] = type * 3;
    }
    profile.characters = {game::PlayerData::DEFAULT_CHARACTER, "ScoutArmorName", "RaiderArmorName"};
    profile.usedCharacter = 1;
    profile.characterAccessories = {"ScoutArmorName:Visor", "RaiderArmorName:Cape"};
    profile.themes = {"Day", "NightTime"};
    profile.usedTheme = 1;
    for (int i = 0; i < 3; ++i) {
        profile.AddMission();
    }
    profile.SetHighScore({std::string("ScoutArmorName"), 125430});
    profile.tutorialDone = true;
    profile.ftueLevel = 3;
    profile.rank = 12;
    profile.SetAcceptedTermsVersion(2);
    profile.SetUserBirthYear(1994);
    profile.SetAdTargeting(game::PlayerData::AdTargetingPreference::Allow);
    return profile;
}

// Saves once and reads the file back, which gives the callers the size or the content of a real
// save and also leaves the file on disk. An unreadable file throws instead of yielding an empty
// string.
std::string SavedBytes(const game::PlayerData& profile) {
    profile.Save();
    std::optional<std::string> bytes = engine::Files::ReadAll(profile.saveFile);
    if (!bytes) {
        throw std::runtime_error("the benchmark's save file cannot be read back");
    }
    return *bytes;
}

// O_TRUNC empties the file on each call, so repeated calls on one path write the same bytes from
// the start instead of appending.
void WriteAndSync(const std::string& path, std::string_view bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw std::runtime_error("cannot open " + path);
    }
    // A short write counts as a failure and is not continued. Both results are kept until the
    // descriptor is closed, so the throw below does not leak it.
    bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    // Without the sync the bytes could still sit in the page cache, and the reference would leave
    // out the cost of the disk.
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!written || !synced) {
        throw std::runtime_error("cannot write and sync " + path);
    }
}

void SetAllocationCounter(benchmark::State& state, const AllocationScope& allocations) {
    // Read before the counter is set: setting it allocates.
    auto count = static_cast<double>(allocations.Count());
    // kAvgIterations divides the total by the iterations: 500 allocations over 100 iterations show
    // as 5.
    state.counters["allocs"] = benchmark::Counter(count, benchmark::Counter::kAvgIterations);
}

void BM_PlayerDataSave(benchmark::State& state) {
    TempFolder folder;
    game::PlayerData profile = PlayedProfile(folder);
    std::size_t size = SavedBytes(profile).size();
    // Opened after the set-up, so building the profile and the first save stay out of the count.
    AllocationScope allocations;
    for (auto _ : state) {
        profile.Save();
    }
    SetAllocationCounter(state, allocations);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}

void BM_PlayerDataRead(benchmark::State& state) {
    TempFolder folder;
    game::PlayerData profile = PlayedProfile(folder);
    // Needed for more than the size: this save puts the file in place that Read loads in the loop.
    std::size_t size = SavedBytes(profile).size();
    AllocationScope allocations;
    for (auto _ : state) {
        profile.Read();
        // Keeps the compiler from treating the result of the read as unused.
        benchmark::DoNotOptimize(profile.Fulfilled);
    }
    SetAllocationCounter(state, allocations);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}

void BM_WriteAndSyncByHand(benchmark::State& state) {
    TempFolder folder;
    // The profile is a temporary, as only its saved bytes are needed; they are written to a
    // separate file from here on.
    std::string bytes = SavedBytes(PlayedProfile(folder));
    std::string path = (folder.Path() / "by-hand.bin").string();
    for (auto _ : state) {
        WriteAndSync(path, bytes);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

}  // namespace

BENCHMARK(BM_PlayerDataSave)->Unit(benchmark::kMicrosecond);
// Registered right after the save it is the reference for, so the two results stand next to each
// other in the report.
BENCHMARK(BM_WriteAndSyncByHand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayerDataRead)->Unit(benchmark::kMicrosecond);

}  // namespace bench
