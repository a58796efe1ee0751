/*
 * Answers questions about the screen and the device from values kept in two function-local
 * statics, each guarded by its own mutex. Screen sizes come from what was last set, else from
 * Settings, and the safe area falls back to the whole screen. The device id is read from a file in
 * the data folder, or made and written there, then cached with its folder. Each Reset clears the
 * cached values, so the next call works them out again.
 */
#include "engine/core/Platform.h"

#include <algorithm>
#include <cctype>       // std::isxdigit
#include <filesystem>
#include <mutex>
#include <optional>
#include <random>       // std::random_device: the id must not draw from the game's seeded generator

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

constexpr std::size_t DeviceIdLength = 32;

// An empty optional means that nothing was set, and the getters then use their fallback. The size
// is held as width, then height.
struct ScreenState {
    std::mutex mutex;
    std::optional<std::pair<int, int>> size;
    std::optional<Rect> safeArea;
};

struct DeviceState {
    std::mutex mutex;
    // The id belongs to the folder it was read from; tests move the data folder.
    std::filesystem::path folder;
    std::string id;
};

ScreenState& GetScreen() {
    static ScreenState state;
    return state;
}

DeviceState& GetDevice() {
    static DeviceState state;
    return state;
}

std::string NewDeviceId() {
    static constexpr char Hex[] = "0123456789abcdef";
    std::random_device source;
    std::string id;
    // Each draw is cut into four-bit digits, lowest first. With a 32-bit unsigned, one draw gives
    // eight digits, so an id takes four draws.
    while (id.size() < DeviceIdLength) {
        unsigned bits = source();
        for (int i = 0; i < 8 && id.size() < DeviceIdLength; ++i, bits >>= 4) {
            id += Hex[bits & 0xFU];
        }
    }
    return id;
}

bool IsDeviceId(const std::string& text) {
    return text.size() == DeviceIdLength && std::all_of(text.begin(), text.end(), [](char c) {
               // The cast matters: std::isxdigit is undefined for a negative char.
               return std::isxdigit(static_cast<unsigned char>(c)) != 0;
           });
}

// A start killed while writing the id leaves its temp file behind; the next read clears it.
std::string ReadOrMakeDeviceId(const std::filesystem::path& file) {
    for (const std::filesystem::path& stale : Files::StaleTemps(file)) {
        std::string error;
        if (!Files::Remove(stale, &error)) {
            Log::Warning("Unable to remove a stale temp file: " + error, "SystemInfo");
        }
    }
    if (std::optional<std::string> stored = Files::ReadAll(file)) {
        // The whole content must be the id: 32 digits followed by a line break count as damaged.
        if (IsDeviceId(*stored)) {
            return *stored;
        }
        Log::Warning("device id file " + file.string() + " is damaged; making a new id", "SystemInfo");
    }
    std::string id = NewDeviceId();
    std::string error;
    // A failed write still returns the id, and the caller caches it, so it holds until Reset or a
    // change of folder.
    if (!Files::WriteAtomic(file, id, &error)) {
        Log::Error("device id not kept, it will change on the next start: " + error, "SystemInfo");
    }
    return id;
}

}  // namespace

int Screen::Width() {
    ScreenState& state = GetScreen();
    std::lock_guard lock(state.mutex);
    // Settings takes its own lock while the screen's is held, so code there must not call back
    // into Screen.
    return state.size ? state.size->first : Settings::GetInt("screen.width", 1080);
}

int Screen::Height() {
    ScreenState& state = GetScreen();
    std::lock_guard lock(state.mutex);
    return state.size ? state.size->second : Settings::GetInt("screen.height", 1920);
}

float Screen::Dpi() {
    return static_cast<float>(Settings::GetDouble("screen.dpi", 420.0));
}

void Screen::SetSize(int width, int height) {
    ScreenState& state = GetScreen();
    std::lock_guard lock(state.mutex);
    state.size = std::make_pair(width, height);
}

Rect Screen::SafeArea() {
    {
        ScreenState& state = GetScreen();
        std::lock_guard lock(state.mutex);
        if (state.safeArea) {
            return *state.safeArea;
        }
    }
    // Width and Height lock the same non-recursive mutex, so the block above must have released it
    // before they run.
    return {0.0f, 0.0f, static_cast<float>(Width()), static_cast<float>(Height())};
}

void Screen::SetSafeArea(Rect area) {
    ScreenState& state = GetScreen();
    std::lock_guard lock(state.mutex);
    state.safeArea = area;
}

void Screen::Reset() {
    ScreenState& state = GetScreen();
    std::lock_guard lock(state.mutex);
    state.size.reset();
    state.safeArea.reset();
}

std::string SystemInfo::DeviceModel() {
    return Settings::GetString("device.model", "Desktop");
}

std::string SystemInfo::OperatingSystem() {
    return Settings::GetString("device.os", "Linux");
}

std::string SystemInfo::DeviceUniqueIdentifier() {
    std::filesystem::path folder = Application::PersistentDataPath();
    DeviceState& state = GetDevice();
    // Held through the file work as well, so two threads asking at once cannot make two different
    // ids.
    std::lock_guard lock(state.mutex);
    if (state.id.empty() || state.folder != folder) {
        state.id = ReadOrMakeDeviceId(folder / "device_id");
        state.folder = folder;
    }
    return state.id;
}

void SystemInfo::Reset() {
    DeviceState& state = GetDevice();
    std::lock_guard lock(state.mutex);
    state.id.clear();
    state.folder.clear();
}

}  // namespace engine
