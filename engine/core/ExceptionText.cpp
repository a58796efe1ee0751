/*
 * Turns a stored exception into text by rethrowing it and catching it again, since an
 * exception_ptr gives no direct access to its object.
 */
#include "engine/core/ExceptionText.h"

#include <typeinfo>

#include "engine/types/TypeName.h"

namespace engine {

std::string ExceptionMessage(const std::exception_ptr& error) {
    if (!error) {
        return "no exception";
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

std::string DescribeException(const std::exception_ptr& error) {
    if (!error) {
        return "no exception";
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // Caught by reference, so typeid yields the thrown class, not std::exception.
        return SimpleTypeName(typeid(e)) + ": " + e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace engine
