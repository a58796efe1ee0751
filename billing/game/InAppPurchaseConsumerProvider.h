#pragma once
// The game's delivery of a store purchase: registers it with the game backend and answers
// billing with a status and the InAppRequestResponse as JSON, whose wallet is the profile's
// plus the premia the backend grants. The profile itself is never changed here.
//
// A registration whose answer was lost may have been credited by the backend all the same; a
// later registration of it then answers "already processed". So two notes are kept in the
// preferences: the purchases whose registration was sent and whose answer has not been
// handed on yet (noted before sending), and the purchases whose registered outcome has been
// handed on. "Already processed" for a purchase of the first kind that is not of the second
// means the answer of an earlier registration was lost: it is answered as the success it
// was, with the premia the backend recorded for it. Any other "already processed" is the
// duplicate it says and credits nothing.

#include <string>

#include "billing/IAppPurchaseConsumer.h"
#include "billing/game/IAPClient.h"
#include "engine/scene/Component.h"

namespace game {

class InAppPurchaseConsumerProvider : public engine::Component, public billing::IAppPurchaseConsumer {
public:
    static constexpr const char* UnansweredKey = "com.grendova.ztqm_tessaly.unanswered_registrations";
    static constexpr const char* SettledKey = "com.grendova.ztqm_tessaly.settled_registrations";

    void Init() override {}
    void ProcessPurchase(const std::string& purchaseId, const std::string& sku,
                         billing::ConsumerCallback onResult) override;
    // The game buys no subscriptions: never answers.
    void ProcessSubscription(const std::string&, const std::string&, billing::ConsumerCallback) override {}

    static void RegisterType();

private:
    static inline IAPClient _client;
};

}  // namespace game
