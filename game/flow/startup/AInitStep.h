#pragma once
// A readiness step of the start-up: a small data asset with one question, whether what it waits
// for is ready. The entry scene lists the steps in the order they are asked. A step asked for
// the first time may start the work it waits for; it lives in its asset, so for the process.

#include <string>

#include "engine/assets/Asset.h"

namespace game {

class AInitStep : public engine::Asset {
public:
    virtual bool IsReady() = 0;

    // The start-up gave up waiting for this step and goes on without it. By default nothing
    // happens: what it waits for may still come later. A step the game cannot do without puts
    // its fallback in place here.
    virtual void OnGivenUp() {}

    // For log lines: the type of the step.
    std::string Name() const;
};

}  // namespace game
