#pragma once
// The game executable as a child process of a test: its arguments, environment additions and
// output files, its exit, and a kill at a moment the test picks.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class GameProcess {
public:
    // Starts the game with `args`, stdout and stderr into files under `folder`.
    GameProcess(const std::filesystem::path& folder, std::vector<std::string> args,
                std::vector<std::pair<std::string, std::string>> environment = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    pid_t Pid() const { return _pid; }
    // Waits for the end: the exit status, or 128 + the signal that ended it; -1 on timeout
    // (the game is then killed).
    int Wait(std::chrono::seconds timeout);
    void Kill();
    bool Running();

    std::vector<std::string> OutputLines() const;
    std::string ErrorText() const;

private:
    std::filesystem::path _out;
    std::filesystem::path _err;
    pid_t _pid = -1;
    int _status = -1;
};

}  // namespace testsupport
