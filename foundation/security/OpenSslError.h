#pragma once
// A failed OpenSSL call, with the library's own reasons, so the caller's log says why.

#include <stdexcept>
#include <string_view>

namespace foundation {

class OpenSslError : public std::runtime_error {
public:
    // Takes (and so clears) every reason queued on this thread.
    explicit OpenSslError(std::string_view what);
};

}  // namespace foundation
