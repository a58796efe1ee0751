/*
 * Creates a uniquely named folder on construction and deletes the whole tree on destruction.
 */
#include "bench/TempFolder.h"

#include <cstdlib>  // mkdtemp
#include <stdexcept>
#include <string>
#include <system_error>

namespace bench {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tessaly-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's writable buffer.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temp folder from " + pattern);
    }
    _path = pattern;
}

TempFolder::~TempFolder() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

}  // namespace bench
