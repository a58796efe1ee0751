/*
 * Turns a key into display text through the loaded LocalizationSystem, or formats the key's
 * fallback directly when no system is present.
 */
#include "services/localization/game/LocalizationKey.h"

#include "engine/core/Log.h"
#include "engine/types/TypeRegistry.h"
#include "services/localization/game/LocalizationSystem.h"

namespace game {

std::string LocalizationKey::Localize(const std::vector<FormatArgument>& parameters) const {
    if (LocalizationSystem* system = LocalizationSystem::Instance()) {
        return system->Localize(_key, _fallback, parameters);
    }
    engine::Log::Warning("No LocalizationSystem is loaded; showing the fallback of " + ToString(), "LocalizationKey");
    // A fallback that is not a valid format must still reach the screen, so the exception stops
    // here and the raw text is returned. Unlike LocalizationSystem, this path logs on every call.
    try {
        return CompositeFormat::Format(_fallback, parameters);
    } catch (const FormatError& error) {
        engine::Log::Error("Fallback of " + ToString() + " shown unformatted: " + error.what(), "LocalizationKey");
        return _fallback;
    }
}

void LocalizationKey::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<LocalizationKey>("LocalizationKey")
        .Field("_key", &LocalizationKey::_key)
        .Field("_fallback", &LocalizationKey::_fallback);
}

}  // namespace game
