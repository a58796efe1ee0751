#include "foundation/addressables/EnumerableExtensions.h"

#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"

namespace foundation::detail {

// The error's type and message: what a reader needs to tell a missing key from a cancellation.
void WarnNotRequired(std::exception_ptr error) {
    engine::Log::Warning("Failed to load addressable, but it was not required: " + engine::DescribeException(error));
}

}  // namespace foundation::detail
