#pragma once
// The five texts of the offer a purchase was made from; billing only passes them through.

#include <string>

namespace billing {

struct OfferContext {
    std::string offerName;
    std::string offerGroupName;
    std::string location;
    std::string trigger;
    std::string checkoutId;
};

}  // namespace billing
