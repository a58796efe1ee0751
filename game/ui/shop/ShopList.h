#pragma once
// ShopList: the common base of the shop's tabs. A tab fills its container with rows made
// from its row template (an addressable address) when it opens, and each row adds its own
// refresh to the tab's refresh callback.
//
// Every population is numbered: a row whose load completes after a newer population began
// belongs to a list that is gone, so it is released instead of joining the new one. Opening
// a tab twice in a row, or tapping a tab again while its rows load, never doubles the rows.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/AddressableHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Task.h"

namespace game {

class ShopList : public engine::Component {
public:
    using RefreshCallback = std::function<void()>;

    virtual void Populate() = 0;
    void Open();
    void Close();
    void Refresh();

    // Rows added to the container by the current population, in the order they arrived.
    std::size_t RowCount() const;

    // Scene data.
    std::string prefabItem;
    engine::Ref<engine::Transform> listRoot;
    // The rows stack downwards from the container's top, this far apart (canvas pixels).
    float rowSpacing = 110.0f;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    // Empties the container and starts a new population; rows of older ones are dropped.
    void ClearRows();
    std::uint64_t Generation() const { return m_Generation; }
    // Instantiates the row template; `setUp` runs with the row's object when it is ready and
    // still belongs to the current population, or with null when the load failed.
    void LoadRow(std::function<void(engine::SceneObject* row, const std::string& error)> setUp);
    // Parents a ready row under the container (or `parent`), below the rows already there.
    void PlaceRow(engine::SceneObject& row);
    void PlaceRow(engine::SceneObject& row, engine::Transform& parent);
    void AddRefresh(RefreshCallback refresh);

    std::vector<RefreshCallback> m_RefreshCallback;

private:
    static engine::Task<void> AwaitRow(engine::Ref<ShopList> list, engine::AddressableHandle load,
                                       std::uint64_t generation,
                                       std::function<void(engine::SceneObject*, const std::string&)> setUp);

    std::uint64_t m_Generation = 0;
    std::vector<engine::Ref<engine::SceneObject>> m_Rows;
};

}  // namespace game
