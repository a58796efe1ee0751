#pragma once
// Picks a plugin's implementation for the platform the program plays as (the "platform"
// setting): the Android one on Android, the iOS one on iOS, the editor one on the desktop.

#include <memory>
#include <type_traits>

#include "engine/core/Application.h"

namespace foundation {

template <class TInterface, class TPluginAndroid, class TPluginIos, class TPluginEditor>
class PluginFactory {
    static_assert(std::is_base_of_v<TInterface, TPluginAndroid> && std::is_base_of_v<TInterface, TPluginIos> &&
                      std::is_base_of_v<TInterface, TPluginEditor>,
                  "every implementation must implement the plugin interface");
    static_assert(std::has_virtual_destructor_v<TInterface>, "the interface owns its implementation");

public:
    static std::unique_ptr<TInterface> Create() {
        switch (engine::Application::Platform()) {
            case engine::RuntimePlatform::Android:
                return std::make_unique<TPluginAndroid>();
            case engine::RuntimePlatform::IPhonePlayer:
                return std::make_unique<TPluginIos>();
            case engine::RuntimePlatform::LinuxEditor:
            case engine::RuntimePlatform::LinuxPlayer:
                break;
        }
        return std::make_unique<TPluginEditor>();
    }
};

}  // namespace foundation
