#pragma once
// A callback of an asynchronous native call: takes the one text the native side answers with.

#include <functional>
#include <string>

namespace foundation {

using PluginCallback = std::function<void(const std::string&)>;

}  // namespace foundation
