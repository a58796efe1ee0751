/*
 * Moves and releases the owned handle, which is set to null before ReleaseObject runs, so a second
 * Release does nothing.
 */
#include "engine/bridge/JavaLocalRef.h"

#include <utility>

#include "engine/bridge/NativeBridge.h"

namespace engine {

JavaLocalRef& JavaLocalRef::operator=(JavaLocalRef&& other) noexcept {
    if (this != &other) {
        Release();
        _object = std::exchange(other._object, JavaObject());
    }
    return *this;
}

void JavaLocalRef::Release() {
    NativeBridge::ReleaseObject(std::exchange(_object, JavaObject()));
}

}  // namespace engine
