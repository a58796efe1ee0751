#pragma once
// The desktop stand-in for the store's in-app review on the phone, and the device's Android
// API level it is read with. Registers with the engine's native bridge under the Java names
// the review controller calls: "requestReviewFlow" answers a review-information token (or an
// error while requests are scripted to fail), "launchReviewFlow" answers once the "dialog" is
// done, and "android.os.Build$VERSION" answers its SDK_INT. Answers come on a later frame.
//
// Install once the engine exists (the bridge forgets its classes when the engine starts).

#include <string>
#include <vector>

namespace sdk {

struct InAppReviewOptions {
    int sdkInt = 33;
    // This many review-information requests fail before they succeed again.
    int failingRequests = 0;
    bool launchSucceeds = true;
};

class InAppReviewSdk {
public:
    static constexpr const char* ClassName = "com.hollin.zentari.ztcore.review.InAppReviewPluginNorvikInterface";
    static constexpr const char* BuildVersionClassName = "android.os.Build$VERSION";

    static void Install(InAppReviewOptions options = {});
    static void Uninstall();
    static bool IsInstalled();
    // Changes take effect with the next call.
    static InAppReviewOptions& Options();
    // Review dialogs run so far, with the review information each got.
    static const std::vector<std::string>& LaunchedReviews();
};

}  // namespace sdk
