#pragma once
// What a wrapper does with a show it refuses: the log line, and the caller's one answer, a
// showing error posted to the main thread (so it never arrives inside the ShowAd call, and
// never to a listener that is gone by then).

#include <memory>
#include <string>
#include <string_view>

#include "ads/data/RawAdData.h"
#include "ads/utils/AdsMainThreadHelper.h"
#include "ads/utils/OQAdLogger.h"

namespace ads {

template <class Listener>
void AnswerRefusedShow(const std::shared_ptr<Listener>& listener, const void* sender, RawAdDataPtr data,
                       const std::string& stateName, std::string_view tag) {
    std::string message = "Ad can't be shown from the state it is currently in. Current state: " + stateName;
    OQAdLogger::LogAd(OQAdLogType::Exception, "InvalidOperationException: " + message, tag);
    if (listener == nullptr) {
        return;
    }
    data->Error().Message = message;
    std::weak_ptr<Listener> weak = listener;
    AdsMainThreadHelper::FireInMainThread([weak, sender, data] {
        if (std::shared_ptr<Listener> alive = weak.lock()) {
            alive->OnAdShowingError(sender, data);
        }
    });
}

}  // namespace ads
