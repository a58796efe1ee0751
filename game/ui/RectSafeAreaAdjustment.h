#pragma once
// RectSafeAreaAdjustment: fits a panel's anchors to the screen's safe area, along one axis or
// both. It re-fits only when the safe area changes; the first frame always fits.

#include <array>
#include <string_view>
#include <utility>

#include "engine/math/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/types/FieldCodec.h"  // EnumNames
#include "engine/ui/RectTransform.h"

namespace game {

class RectSafeAreaAdjustment : public engine::Component {
public:
    enum class Orientation : int { Horizontal = 0, Vertical = 1, All = 2 };

    void ApplySafeArea(engine::Rect area);
    Orientation GetOrientation() const { return _orientation; }

    // Scene data.
    engine::Ref<engine::RectTransform> panel;
    Orientation _orientation = Orientation::All;
    bool _ignoreVertical = false;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Update() override;

private:
    engine::Rect _lastSafeArea{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::RectSafeAreaAdjustment::Orientation> {
    using O = game::RectSafeAreaAdjustment::Orientation;
    static constexpr std::array<std::pair<O, std::string_view>, 3> values{{
        {O::Horizontal, "Horizontal"},
        {O::Vertical, "Vertical"},
        {O::All, "All"},
    }};
};
}  // namespace engine
