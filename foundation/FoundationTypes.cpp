#include "foundation/FoundationTypes.h"

#include "engine/TypeRegistry.h"
#include "foundation/gameutils/BackKeyListener.h"
#include "foundation/gameutils/FollowTransform.h"
#include "foundation/plugins/PluginListener.h"
#include "foundation/singleton/DontDestroyOnLoad.h"

namespace foundation {

void RegisterFoundationTypes() {
    using engine::TypeBuilder;
    TypeBuilder<DontDestroyOnLoad>("DontDestroyOnLoad");
    TypeBuilder<BackKeyListener>("BackKeyListener");
    TypeBuilder<PluginListener>("PluginListener");
    TypeBuilder<FollowTransform>("FollowTransform")
        .Field("_target", &FollowTransform::_target)
        .Field("_offset", &FollowTransform::_offset);
}

}  // namespace foundation
