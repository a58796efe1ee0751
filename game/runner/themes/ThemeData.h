#pragma once
// ThemeData: the data asset of one visual theme: its zones of segment templates, the coin
// and premium pickup templates, the clouds, the sky and the fog of a run.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshRenderer.h"  // PrimitiveMesh
#include "engine/render/Sprite.h"
#include "game/runner/themes/ThemeZone.h"

namespace game {

class ThemeData : public engine::Asset {
public:
    std::string themeName;
    std::int32_t cost = 0;
    std::int32_t premiumCost = 0;
    std::shared_ptr<engine::Sprite> themeIcon;
    std::vector<ThemeZone> zones;
    std::shared_ptr<engine::Template> collectiblePrefab;
    std::shared_ptr<engine::Template> premiumCollectible;
    std::vector<std::shared_ptr<engine::Template>> cloudPrefabs;
    // x: sideways offset, y: height, z: spacing along the track.
    engine::Vector3 cloudMinimumDistance{0.0f, 20.0f, 15.0f};
    engine::Vector3 cloudSpread{5.0f, 0.0f, 1.0f};
    std::int32_t cloudNumber = 10;
    // The engine draws primitives only; none leaves the sky as the scene has it.
    std::optional<engine::PrimitiveMesh> skyMesh;
    std::optional<engine::PrimitiveMesh> UIGroundMesh;
    engine::Color fogColor;

    // Registers the name and fields scene data uses.
    static void RegisterType();
};

}  // namespace game
