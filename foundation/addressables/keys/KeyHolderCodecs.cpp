// The field codecs of the key holders that are not templates (AddressableScene, AddressableLabel):
// one reader serves both. AddressableAsset<T>'s codec is a template and stays in its header.
#include <string>

#include "foundation/addressables/keys/AddressableLabel.h"
#include "foundation/addressables/keys/AddressableScene.h"

namespace engine {
namespace {

// Both holders read the same forms: "<reference>" or an object naming either field.
template <class Holder>
void ReadHolder(const nlohmann::json& v, Holder& out) {
    out = Holder();
    if (v.is_null()) {
        return;
    }
    if (v.is_string()) {
        out._reference = v.get<std::string>();
        return;
    }
    if (!v.is_object()) {
        throw FieldError("expected a text or {\"_reference\": ..., \"_runtimeOverrideKey\": ...}");
    }
    if (v.contains("_reference") && v["_reference"].is_string()) {
        out._reference = v["_reference"].get<std::string>();
    }
    if (v.contains("_runtimeOverrideKey") && v["_runtimeOverrideKey"].is_string()) {
        out._runtimeOverrideKey = v["_runtimeOverrideKey"].get<std::string>();
    }
}

}  // namespace

void FieldCodec<foundation::AddressableScene>::Read(const nlohmann::json& v, foundation::AddressableScene& out, LoadContext&) {
    ReadHolder(v, out);
}

void FieldCodec<foundation::AddressableLabel>::Read(const nlohmann::json& v, foundation::AddressableLabel& out, LoadContext&) {
    ReadHolder(v, out);
}

}  // namespace engine
