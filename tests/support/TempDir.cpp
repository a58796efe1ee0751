/*
 * Makes each folder's name from the process id and a per-process counter, so test binaries running
 * side by side don't share one.
 */
#include "tests/support/TempDir.h"

#include <atomic>
#include <string>
#include <system_error>
#include <unistd.h>  // getpid

namespace testsupport {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path();
    std::string name = "tessaly-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    _path = base / name;
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
}

TempDir::~TempDir() {
    // With an error code, a failed removal can't throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

}  // namespace testsupport
