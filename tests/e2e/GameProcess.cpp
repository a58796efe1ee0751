/*
 * Runs the game as a forked child and collects what it leaves behind. The constructor forks and
 * execs with both output streams sent to files, which OutputLines() and ErrorText() read back from
 * disk. Running(), Wait() and Kill() share _pid and _status: a _status of zero or more means the
 * child has been reaped, and its pid is not touched again.
 */
#include "tests/e2e/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

namespace testsupport {
namespace {

// Folds a wait status into one number as a shell does: exit code 3 gives 3, death by SIGKILL (9)
// gives 137.
int StatusCode(int status) {
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

// Runs in the child between fork and exec: only calls that are safe there.
[[noreturn]] void ExecGame(const std::vector<char*>& argv, const std::filesystem::path& out,
                           const std::filesystem::path& err) {
    int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // 126 marks output files that would not open, 127 below a failed exec; the parent sees either
    // as an ordinary exit status.
    if (outFd < 0 || errFd < 0) {
        ::_exit(126);
    }
    ::dup2(outFd, STDOUT_FILENO);
    ::dup2(errFd, STDERR_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

}  // namespace

GameProcess::GameProcess(const std::filesystem::path& folder, std::vector<std::string> args,
                         std::vector<std::pair<std::string, std::string>> environment)
    : _out(folder / "game.out"), _err(folder / "game.err") {
    // Inserted before the pointers are taken, since growing args could move the strings argv
    // points into.
    args.insert(args.begin(), TESSALY_EXECUTABLE);
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    // execv finds the end of the arguments by this null.
    argv.push_back(nullptr);
    // Set before the fork: setenv is not safe in the child of a threaded process.
    std::vector<std::pair<std::string, std::string>> previous;
    for (const auto& [name, value] : environment) {
        const char* old = std::getenv(name.c_str());
        // The "\x01" marks a variable that was not set, so the restore below removes it instead of
        // leaving it empty.
        previous.emplace_back(name, old != nullptr ? old : "\x01");
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    // If fork fails, _pid is -1: Running() is false and Wait() returns -1 at once.
    _pid = ::fork();
    if (_pid == 0) {
        ExecGame(argv, _out, _err);
    }
    for (const auto& [name, value] : previous) {
        if (value == "\x01") {
            ::unsetenv(name.c_str());
        } else {
            ::setenv(name.c_str(), value.c_str(), 1);
        }
    }
}

GameProcess::~GameProcess() {
    if (Running()) {
        Kill();
    }
}

bool GameProcess::Running() {
    if (_pid <= 0 || _status >= 0) {
        return false;
    }
    int status = 0;
    // WNOHANG returns 0 while the child lives, so this polls without blocking; once it returns the
    // pid, the child is reaped and its status must be kept here.
    if (::waitpid(_pid, &status, WNOHANG) == _pid) {
        _status = StatusCode(status);
        return false;
    }
    return true;
}

int GameProcess::Wait(std::chrono::seconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (Running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            Kill();
            // Only this call returns -1; Kill() has stored 137 in _status, or the child's own code
            // if it exited first, and a later Wait() returns that.
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return _status;
}

void GameProcess::Kill() {
    if (_pid <= 0 || _status >= 0) {
        return;
    }
    ::kill(_pid, SIGKILL);
    // Blocks until the child is gone, so its files no longer change when a caller reads them next.
    int status = 0;
    ::waitpid(_pid, &status, 0);
    _status = StatusCode(status);
}

std::vector<std::string> GameProcess::OutputLines() const {
    std::vector<std::string> lines;
    // Opened afresh on each call, so it can be polled while the game runs; the last line may then
    // be incomplete.
    std::ifstream in(_out);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string GameProcess::ErrorText() const {
    std::ifstream in(_err);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace testsupport
