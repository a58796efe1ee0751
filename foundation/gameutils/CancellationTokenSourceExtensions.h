#pragma once
// Renewing and killing cancellation sources without caring whether they exist or were
// already disposed.

#include <memory>

#include "engine/tasks/Task.h"

namespace foundation {

class CancellationTokenSourceExtensions {
public:
    // Kills `source` when there is one, then returns a fresh source.
    static std::unique_ptr<engine::CancellationTokenSource> Renew(std::unique_ptr<engine::CancellationTokenSource> source);
    // Null does nothing; otherwise cancels, then disposes. Never fails outward.
    static void Kill(engine::CancellationTokenSource* source);
};

}  // namespace foundation
