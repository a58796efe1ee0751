/*
 * Collects coins in a box around the runner's collider and records them in its magnetCoins list.
 * The box takes the collider's position and rotation, and each newly caught coin becomes a child
 * of the controller.
 */
#include "game/runner/consumables/CoinQuery.h"

#include <algorithm>
#include <span>

#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/runner/character/CharacterCollider.h"
#include "game/runner/character/CharacterInputController.h"
#include "game/runner/character/Coin.h"

namespace game {

void CatchCoins(CharacterInputController& controller, engine::Vector3 halfExtents, int layerMask,
                CoinQueryResults& results, bool includePremium) {
    CharacterCollider* collider = controller.characterCollider.Get();
    if (collider == nullptr) {
        return;
    }
    const engine::Transform& box = collider->GetTransform();
    // Only the first count entries belong to this query; the buffer's fixed size caps how many
    // colliders one call can handle.
    const int count = engine::Physics::OverlapBoxNonAlloc(box.Position(), halfExtents, std::span(results),
                                                          box.Rotation(), layerMask);
    for (int i = 0; i < count; ++i) {
        engine::Collider* found = results[static_cast<std::size_t>(i)].Get();
        if (found == nullptr) {
            continue;
        }
        engine::SceneObject& object = found->GetSceneObject();
        const Coin* coin = object.GetComponent<Coin>();
        if (coin == nullptr || (coin->isPremium && !includePremium)) {
            continue;
        }
        auto& caught = collider->magnetCoins;
        // A caught coin may still overlap the box on later calls, and without this check it would
        // be listed again each time.
        if (std::find(caught.begin(), caught.end(), &object) != caught.end()) {
            continue;
        }
        // As a child of the controller, the coin travels along with the runner.
        object.GetTransform().SetParent(&controller.GetTransform(), true);
        caught.emplace_back(&object);
    }
}

}  // namespace game
