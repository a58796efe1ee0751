#pragma once
// Texts of stored exceptions, for log lines.

#include <exception>
#include <string>

namespace engine {

// The exception's message; "unknown exception" for one that is not a std::exception and
// "no exception" for an empty pointer.
std::string ExceptionMessage(const std::exception_ptr& error);
// Its simple type name and message ("AddressableError: missing key"), as exception entries
// of the log show them.
std::string DescribeException(const std::exception_ptr& error);

}  // namespace engine
