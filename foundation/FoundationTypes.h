#pragma once

namespace foundation {

// Registers the foundation's components and data assets with the engine's type registry.
void RegisterFoundationTypes();

}  // namespace foundation
