#pragma once
// A caller's handle of one native function, the iOS side of the native bridge: a function by
// name that takes a text array. Looked up at each call, like a Java class.

#include <string>
#include <vector>

namespace engine {

class NativeFunction {
public:
    explicit NativeFunction(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    // Throws NativeBridgeError when no function of that name is registered.
    void operator()(const std::vector<std::string>& args) const;

private:
    std::string _name;
};

}  // namespace engine
