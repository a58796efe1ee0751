#include "foundation/addressables/EnumerableExtensions.h"

#include <string>
#include <typeinfo>

#include "engine/Log.h"
#include "engine/TypeName.h"

namespace foundation::detail {
namespace {

// The error's type and message: what a reader needs to tell a missing key from a cancellation.
std::string Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return engine::SimpleTypeName(typeid(e)) + ": " + e.what();
    } catch (...) {
        return "a non-standard exception";
    }
}

}  // namespace

void WarnNotRequired(std::exception_ptr error) {
    engine::Log::Warning("Failed to load addressable, but it was not required: " + Describe(error));
}

}  // namespace foundation::detail
