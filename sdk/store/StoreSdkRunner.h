#pragma once
// Drives the store stand-in once per frame.

#include "engine/scene/Component.h"

namespace sdk {

class StoreSdkRunner : public engine::Component {
protected:
    void Update() override;
};

}  // namespace sdk
