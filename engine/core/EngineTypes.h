#pragma once

namespace engine {

// Registers the engine's own components and plain data types with the type registry, so
// scenes and templates can name them. Call it before any other library's registration.
void RegisterEngineTypes();

}  // namespace engine
