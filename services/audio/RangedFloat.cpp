/*
 * Draws floats from a range whose two ends are registered as asset fields.
 */
#include "services/audio/RangedFloat.h"

#include "engine/core/Random.h"
#include "engine/types/TypeRegistry.h"

namespace audio {

float RangedFloat::RandomValue() const {
    // Not drawing here leaves the shared generator's sequence unchanged for other users.
    if (minValue == maxValue) {
        return minValue;
    }
    return engine::Random::Range(minValue, maxValue);
}

void RangedFloat::RegisterType() {
    engine::TypeBuilder<RangedFloat>("RangedFloat")
        .Field("minValue", &RangedFloat::minValue)
        .Field("maxValue", &RangedFloat::maxValue);
}

}  // namespace audio
