#pragma once
// The one answer of a purchase to its caller.

#include <optional>
#include <string>

#include "billing/BillingStatus.h"

namespace billing {

class BillingPurchaseReport {
public:
    // Location comes before trigger here, the reverse of the getters' order.
    BillingPurchaseReport(BillingStatus status, std::string responseJson, std::string offerName,
                          std::string offerGroupName, std::string offerLocation, std::string offerTrigger,
                          std::optional<std::string> iapCompletedId)
        : _status(std::move(status)),
          _responseJson(std::move(responseJson)),
          _offerName(std::move(offerName)),
          _offerGroupName(std::move(offerGroupName)),
          _offerTrigger(std::move(offerTrigger)),
          _offerLocation(std::move(offerLocation)),
          _iapCompletedId(std::move(iapCompletedId)) {}

    const BillingStatus& Status() const { return _status; }
    // The consumer's answer; "" when the purchase never reached it.
    const std::string& ResponseJson() const { return _responseJson; }
    const std::string& OfferName() const { return _offerName; }
    const std::string& OfferGroupName() const { return _offerGroupName; }
    const std::string& OfferTrigger() const { return _offerTrigger; }
    const std::string& OfferLocation() const { return _offerLocation; }
    // The attempt's request id; empty for subscriptions; nothing for reports of purchases that
    // never started and for the failures of the pending-purchase path.
    const std::optional<std::string>& IapCompletedId() const { return _iapCompletedId; }

private:
    BillingStatus _status;
    std::string _responseJson;
    std::string _offerName;
    std::string _offerGroupName;
    std::string _offerTrigger;
    std::string _offerLocation;
    std::optional<std::string> _iapCompletedId;
};

}  // namespace billing
