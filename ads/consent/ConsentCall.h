#pragma once
// Runs one consent call of a native plugin; a failure is logged and the caller goes on.

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace ads {

template <class F>
void TryConsentCall(std::string_view what, F&& call) {
    try {
        call();
    } catch (const std::exception& failure) {
        engine::Log::Warning(std::string(what) + " failed: " + failure.what(), "OQAdLegalConsentRegistry");
    }
}

}  // namespace ads
