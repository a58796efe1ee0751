#pragma once
// Implemented by a component that takes messages the native side sends to its scene object by
// name (NativeBridge::SendMessage): a handler name and one text.

#include <string>

namespace engine {

class NativeMessageReceiver {
public:
    virtual ~NativeMessageReceiver() = default;

    // Runs the handler named `method` and returns true; false when it has no such handler.
    virtual bool ReceiveNativeMessage(const std::string& method, const std::string& message) = 0;
};

}  // namespace engine
