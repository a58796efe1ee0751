#pragma once

namespace localization {

// Registers the localization library's data assets with the engine's type registry.
void RegisterLocalizationTypes();

}  // namespace localization
