#include "foundation/gameutils/CancellationTokenSourceExtensions.h"

namespace foundation {

std::unique_ptr<engine::CancellationTokenSource> CancellationTokenSourceExtensions::Renew(
    std::unique_ptr<engine::CancellationTokenSource> source) {
    if (source != nullptr) {
        Kill(source.get());
    }
    return std::make_unique<engine::CancellationTokenSource>();
}

void CancellationTokenSourceExtensions::Kill(engine::CancellationTokenSource* source) {
    if (source == nullptr) {
        return;
    }
    // Cancelling a disposed source throws, and callback exceptions surface here too: both
    // steps are best effort by contract.
    try {
        source->Cancel();
    } catch (...) {
    }
    try {
        source->Dispose();
    } catch (...) {
    }
}

}  // namespace foundation
