#pragma once
// Failures of the native bridge, raised to the caller of the call as on the device: a missing
// Java class or method, a Java exception thrown by the method, a result of the wrong type, a
// released Java object, or a missing native function.

#include <stdexcept>
#include <string>

namespace engine {

class NativeBridgeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A Java throwable, named by its class ("java.lang.ClassNotFoundException"). Stand-ins throw
// it to play a failing Java method.
class JavaException : public NativeBridgeError {
public:
    JavaException(std::string throwableClass, const std::string& message)
        : NativeBridgeError(throwableClass + ": " + message), _throwableClass(std::move(throwableClass)) {}

    const std::string& ThrowableClass() const { return _throwableClass; }

private:
    std::string _throwableClass;
};

}  // namespace engine
