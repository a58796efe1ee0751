#pragma once
// The HTTP verbs of the core library's requests; the verb sent is the member's name.

#include <array>
#include <string_view>
#include <utility>

#include "foundation/utils/EnumNameTable.h"

namespace foundation {

enum class RequestMethod { POST = 0, PUT = 1, GET = 2 };

}  // namespace foundation

namespace engine {
template <>
struct EnumNames<foundation::RequestMethod> {
    static constexpr std::array<std::pair<foundation::RequestMethod, std::string_view>, 3> values{{
        {foundation::RequestMethod::POST, "POST"},
        {foundation::RequestMethod::PUT, "PUT"},
        {foundation::RequestMethod::GET, "GET"},
    }};
};
}  // namespace engine
