#pragma once
// A mediator adapter without an ad network: setup finishes at once.

#include "ads/contracts/IOQMediatorAdapter.h"

namespace game {

class MockMediatorAdapter : public ads::IOQMediatorAdapter {
public:
    void Setup(ads::IOQAdSystemDelegate*, const std::vector<std::shared_ptr<ads::AdConfig>>&,
               std::function<void()> onInitializationFinish) override {
        if (onInitializationFinish) {
            onInitializationFinish();
        }
    }
    void SetPersonalizedAdsPermission(bool, int, bool, const std::string&) override {}
    std::vector<std::string> GetSupportedNetworks() override { return {}; }
    void OpenTestMenu() override {}
};

}  // namespace game
