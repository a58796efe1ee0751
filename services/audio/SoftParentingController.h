#pragma once
// SoftParentingController: makes the follow mechanism's object, kept across scene loads.

#include "engine/scene/Ref.h"
#include "services/audio/SoftParenting.h"

namespace audio {

class SoftParentingController {
public:
    SoftParentingController();
    ~SoftParentingController();
    SoftParentingController(const SoftParentingController&) = delete;
    SoftParentingController& operator=(const SoftParentingController&) = delete;

    SoftParenting* SoftParent() const { return _softParent.Get(); }
    void Dispose();

private:
    engine::Ref<SoftParenting> _softParent;
};

}  // namespace audio
