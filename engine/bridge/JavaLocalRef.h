#pragma once
// Owns one Java object of the bridge and releases it when it goes, so a failing call between
// making and releasing an object cannot leak it.

#include "engine/bridge/JavaValue.h"

namespace engine {

class JavaLocalRef {
public:
    explicit JavaLocalRef(JavaObject object) : _object(object) {}
    ~JavaLocalRef() { Release(); }
    JavaLocalRef(const JavaLocalRef&) = delete;
    JavaLocalRef& operator=(const JavaLocalRef&) = delete;
    JavaLocalRef(JavaLocalRef&& other) noexcept : _object(other._object) { other._object = {}; }
    JavaLocalRef& operator=(JavaLocalRef&& other) noexcept;

    JavaObject Get() const { return _object; }
    void Release();

private:
    JavaObject _object;
};

}  // namespace engine
