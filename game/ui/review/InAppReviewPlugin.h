#pragma once
// InAppReviewPlugin: the store's in-app review client on Android, through the native bridge.
// RequestReviewFlow answers with the review information (an opaque text) or an error;
// LaunchReviewFlow runs the store's review dialog with it. Each answers once, on a later
// frame. Also reads the device's Android API level.

#include <string>

#include "engine/tasks/Task.h"
#include "foundation/plugins/PluginAndroid.h"

namespace game {

class InAppReviewPlugin : public foundation::PluginAndroid {
public:
    static constexpr const char* JavaPackage = "com.hollin.zentari.ztcore.review";
    static constexpr const char* JavaClass = "InAppReviewPluginNorvikInterface";
    static constexpr const char* BuildVersionClass = "android.os.Build$VERSION";

    InAppReviewPlugin() : PluginAndroid(JavaPackage, JavaClass) {}

    // The review information; fails with the store's error text.
    engine::Task<std::string> RequestReviewFlow();
    // Fails with the store's error text.
    engine::Task<void> LaunchReviewFlow(std::string reviewInfo);

    // The device's SDK_INT; 0 when it cannot be read.
    static int AndroidApiLevel();
};

}  // namespace game
