/*
 * Holds the object table and the deferred references of a document's load, and the readers for
 * numbers, vectors, rotations and colours. The readers check the JSON shape first and throw
 * FieldError on a mismatch, before the output field is written. References are resolved in a
 * second pass, after the objects have been added under their ids.
 */
#include "engine/types/FieldCodec.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// An object without an id is left out and cannot be referenced. For a duplicate id emplace keeps
// the first object, and the later one is only logged.
void LoadContext::AddObject(const std::string& id, SceneObject& object) {
    if (id.empty()) {
        return;
    }
    if (!_objects.emplace(id, &object).second) {
        Log::Error("Duplicate object id '" + id + "' in " + _document);
    }
}

SceneObject* LoadContext::FindObject(const std::string& id) const {
    auto it = _objects.find(id);
    return it != _objects.end() ? it->second : nullptr;
}

void LoadContext::DeferReference(std::string id, std::function<void(SceneObject*)> assign) {
    _deferred.emplace_back(std::move(id), std::move(assign));
}

void LoadContext::ResolveReferences() {
    // The list is taken out before the loop, so an assignment that defers another reference adds
    // to the emptied member and does not disturb the iteration.
    auto deferred = std::move(_deferred);
    _deferred.clear();
    for (auto& [id, assign] : deferred) {
        SceneObject* object = FindObject(id);
        if (object == nullptr) {
            Log::Error("Unknown object id '" + id + "' referenced in " + _document);
        }
        // Runs for an unknown id as well, so the callback has to accept null.
        assign(object);
    }
}

namespace detail {

void ReportMissingComponent(const LoadContext& context, const std::string& id) {
    Log::Error("Object '" + id + "' referenced in " + context.Document() + " has no component of the field's type");
}

float ReadFloat(const nlohmann::json& v) {
    if (!v.is_number()) {
        throw FieldError("expected a number");
    }
    double number = v.get<double>();
    // Checked as a double, since converting a value beyond float's range is undefined. For example
    // 1e39 is refused, as the largest float is about 3.4e38.
    if (std::fabs(number) > std::numeric_limits<float>::max()) {
        throw FieldError("expected a number in the range of a float");
    }
    return static_cast<float>(number);
}

}  // namespace detail

namespace {

// Both bounds are inclusive. The text in `what` completes the error message, so it should describe
// the accepted form.
std::vector<float> Numbers(const nlohmann::json& v, std::size_t min, std::size_t max, const char* what) {
    if (!v.is_array() || v.size() < min || v.size() > max) {
        throw FieldError(std::string("expected ") + what);
    }
    std::vector<float> numbers;
    for (const auto& n : v) {
        numbers.push_back(detail::ReadFloat(n));
    }
    return numbers;
}

// Turns two hex digits into 0 to 1: "80" is 128 / 255, about 0.502. strtol reports no error here,
// so the caller checks the digits beforehand.
float HexByte(const std::string& text, std::size_t at) {
    return static_cast<float>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
}

}  // namespace

void FieldCodec<Vector2>::Read(const nlohmann::json& v, Vector2& out, LoadContext&) {
    auto n = Numbers(v, 2, 2, "[x, y]");
    out = {n[0], n[1]};
}

void FieldCodec<Vector3>::Read(const nlohmann::json& v, Vector3& out, LoadContext&) {
    auto n = Numbers(v, 3, 3, "[x, y, z]");
    out = {n[0], n[1], n[2]};
}

void FieldCodec<Quaternion>::Read(const nlohmann::json& v, Quaternion& out, LoadContext&) {
    auto n = Numbers(v, 3, 4, "Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
    // The count of numbers decides the meaning: three are Euler degrees, four are the quaternion's
    // components.
    out = n.size() == 3 ? Quaternion::Euler({n[0], n[1], n[2]}) : Quaternion(n[0], n[1], n[2], n[3]);
}

void FieldCodec<Color>::Read(const nlohmann::json& v, Color& out, LoadContext&) {
    if (v.is_string()) {
        std::string text = v.get<std::string>();
        // 7 or 9 characters are the '#' plus three or four pairs of digits. The search starts at 1
        // to skip the '#'.
        bool valid = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                     text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!valid) {
            throw FieldError("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        }
        // "#FF8000" gives red 1, green 128 / 255, blue 0 and, with no fourth pair, alpha 1.
        out = {HexByte(text, 1), HexByte(text, 3), HexByte(text, 5), text.size() == 9 ? HexByte(text, 7) : 1.0f};
        return;
    }
    auto n = Numbers(v, 3, 4, "a colour [r, g, b, a]");
    out = {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
}

}  // namespace engine
