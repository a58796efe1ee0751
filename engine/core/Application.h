#pragma once
// What the program knows about itself: where it keeps data and finds assets, which platform it
// plays as, its version and identity, and the requests it makes of the system (quit, open a
// web address). Everything comes from Settings, so tests and the command line choose.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

enum class RuntimePlatform : std::uint8_t { Android, IPhonePlayer, LinuxEditor, LinuxPlayer };

// "Android", "IPhonePlayer", "LinuxEditor", "LinuxPlayer".
const char* RuntimePlatformName(RuntimePlatform platform);

class Application {
public:
    // Setting "data_dir"; when empty $XDG_DATA_HOME/tessaly, else ~/.local/share/tessaly.
    // The folder is created when missing.
    static std::filesystem::path PersistentDataPath();
    // Setting "assets_dir", else $TESSALY_ASSETS_DIR, else the build's assets folder.
    static std::filesystem::path AssetsPath();

    // Setting "platform"; an unknown name is logged and taken as Android, the game's target.
    static RuntimePlatform Platform();
    static bool IsEditor();
    static std::string Version();
    static std::string Identifier();
    static std::string SystemLanguage();

    // Asks the frame loop to stop after the current frame.
    static void Quit();
    static bool IsQuitRequested();

    // A fault the game cannot get past, such as content that cannot be read. The first one is
    // kept: a headless run stops on it and ends with a failure status naming it; in the window
    // the game goes on to where the player can see it.
    static void ReportFault(const std::string& what);
    static std::string FirstFault();

    // Recorded and logged; the address is never handed to a shell.
    static void OpenURL(std::string_view url);
    static std::string LastOpenedURL();

    static void Reset();
};

}  // namespace engine
