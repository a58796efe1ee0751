#pragma once
// Drives the analytics SDK stand-ins once per frame.

#include "engine/scene/Component.h"

namespace sdk {

class AnalyticsSdkRunner : public engine::Component {
protected:
    void Update() override;
};

}  // namespace sdk
