#pragma once
// What a failed addressable operation reports: a key the catalogue does not know, an asset of
// the wrong type, a scene that cannot be built, or a failure a test asked for.

#include <stdexcept>

namespace engine {

class AddressableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
