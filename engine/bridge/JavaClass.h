#pragma once
// A caller's handle of one Java class, named like "com.example.Plugin". The class is looked up
// at each call, so a stand-in registered after the handle was made is found, and a missing
// class fails the call (java.lang.ClassNotFoundException), not the making of the handle.

#include <string>

#include "engine/bridge/JavaException.h"
#include "engine/bridge/JavaValue.h"

namespace engine {

class JavaClass {
public:
    explicit JavaClass(std::string className) : _className(std::move(className)) {}

    const std::string& ClassName() const { return _className; }

    // Calls the static method with the arguments as given; a result is dropped.
    void CallStatic(const std::string& methodName, const JavaArgs& args = {}) const;
    // The same, with the result read as T (see JavaValue::As). A result of another type is a
    // java.lang.NoSuchMethodError, as a call with the wrong return signature is on the device.
    template <class T>
    T CallStatic(const std::string& methodName, const JavaArgs& args = {}) const {
        JavaValue result = Call(methodName, args);
        try {
            return result.template As<T>();
        } catch (const JavaException& cast) {
            ThrowWrongResult(methodName, cast);
        }
    }

private:
    JavaValue Call(const std::string& methodName, const JavaArgs& args) const;
    [[noreturn]] void ThrowWrongResult(const std::string& methodName, const JavaException& cast) const;

    std::string _className;
};

}  // namespace engine
