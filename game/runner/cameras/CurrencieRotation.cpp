#include "game/runner/cameras/CurrencieRotation.h"

#include "engine/render/MeshRenderer.h"
#include "engine/types/TypeRegistry.h"

namespace game {

void CurrencieRotation::OnEnable() {
    // The material belongs to this renderer alone, so its values are per renderer.
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr) {
        return;
    }
    renderer->GetMaterial().SetFloat("_OffsetRotation", GetTransform().Position().z * offset);
    renderer->GetMaterial().SetFloat("_SpeedRotation", speedRotation);
}

void CurrencieRotation::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<CurrencieRotation>("CurrencieRotation")
        .Field("speedRotation", &CurrencieRotation::speedRotation)
        .Field("offset", &CurrencieRotation::offset);
}

}  // namespace game
