#include "engine/bridge/JavaClass.h"

#include "engine/bridge/NativeBridge.h"

namespace engine {

void JavaClass::CallStatic(const std::string& methodName, const JavaArgs& args) const {
    Call(methodName, args);
}

JavaValue JavaClass::Call(const std::string& methodName, const JavaArgs& args) const {
    return NativeBridge::CallStaticMethod(_className, methodName, args);
}

void JavaClass::ThrowWrongResult(const std::string& methodName, const JavaException& cast) const {
    // The device finds no method with that return type; the cast says which types differ.
    throw JavaException("java.lang.NoSuchMethodError",
                        "static " + methodName + " of " + _className + " (" + cast.what() + ")");
}

}  // namespace engine
