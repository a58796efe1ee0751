/*
 * Turns a store value into its lower-case analytics text.
 */
#include "analytics/BillingPlatform.h"

namespace analytics {

std::string BillingPlatform::EnumToString(Platform platform) {
    switch (platform) {
        case Platform::Google:
            return "google";
        case Platform::Apple:
            return "apple";
        case Platform::Vindi:
            return "vindi";
        case Platform::Stripe:
            return "stripe";
    }
    // Reached when an integer outside the enumerators, such as 4, was cast to Platform.
    return "";
}

}  // namespace analytics
