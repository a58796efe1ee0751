#pragma once
// Drives the mediation SDK stand-in once per frame.

#include "engine/scene/Component.h"

namespace sdk {

class MediationSdkRunner : public engine::Component {
protected:
    void Update() override;
};

}  // namespace sdk
