// The local services as a program: the account service, game backend, remote texts,
// analytics web service, lobby and web-store catalogue on one port of this machine, until
// SIGINT or SIGTERM. Settings come from config/settings.json ("server.*", "account.*"),
// overridden by environment variables and "--set key=value".
//
//   tessaly-server [--port N] [--data-dir DIR] [--set key=value]...
//
// --port 0 picks a free port. The line "listening on http://HOST:PORT" goes to standard output
// once the port is open, so a script can read where to point the game.

#include <csignal>
#include <cstdio>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "server/LocalServices.h"
#include "server/ServerSettings.h"

namespace {

constexpr const char* kUsage =
    "usage: tessaly-server [--port N] [--data-dir DIR] [--set key=value]...\n"
    "  --port N        listen on port N of server.host (0 picks a free one; default server.port)\n"
    "  --data-dir DIR  keep the database here (default server.data_dir, else <data_dir>/server)\n"
    "  --set key=value override a setting of config/settings.json\n";

struct Flags {
    std::optional<int> port;
    std::string dataDir;
    bool help = false;
};

Flags ParseFlags(int argc, char** argv) {
    Flags flags;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                throw std::invalid_argument(std::string(arg) + " needs a value");
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            flags.help = true;
        } else if (arg == "--port") {
            std::string text = value();
            std::size_t used = 0;
            int port = std::stoi(text, &used);
            if (used != text.size() || port < 0 || port > 65535) {
                throw std::invalid_argument("--port takes 0 to 65535, not " + text);
            }
            flags.port = port;
        } else if (arg == "--data-dir") {
            flags.dataDir = value();
        } else if (arg == "--set") {
            value();  // read by engine::Settings
        } else if (!arg.starts_with("--set=")) {
            throw std::invalid_argument("unknown argument " + std::string(arg));
        }
    }
    return flags;
}

// Signals are taken by sigwait on the main thread; blocked before any thread starts, so the
// server's threads inherit the mask and none of them is interrupted instead.
sigset_t BlockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        Flags flags = ParseFlags(argc, argv);
        if (flags.help) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        engine::Settings::Load(argc, argv);
        sigset_t signals = BlockStopSignals();
        server::LocalServices services(server::ServerSettings::FromSettings(flags.dataDir));
        std::string host = engine::Settings::GetString("server.host", "127.0.0.1");
        int port = services.Start(host, flags.port.value_or(engine::Settings::GetInt("server.port")));
        std::printf("listening on %s\n", services.BaseUrl().c_str());
        std::fflush(stdout);
        int received = 0;
        sigwait(&signals, &received);
        engine::Log::Info("stopping on signal " + std::to_string(received) + ", port " + std::to_string(port),
                          "Server");
        services.Stop();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tessaly-server: %s\n%s", error.what(), kUsage);
        return 2;
    }
}
