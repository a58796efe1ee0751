/*
 * Builds bridge values from inputs that may be null, reads them back as C++ types and prints them.
 * The state is one variant whose empty alternative is Java null; the constructors here leave it
 * empty for a null input, so readers need only ask IsNull. Reads are strict: an As specialisation
 * takes the alternative of its own type, in a few cases null or a narrower number too, and
 * otherwise ends in ThrowCast, which names the held and the wanted kind.
 */
#include "engine/bridge/JavaValue.h"

#include <array>
#include <ostream>

#include "engine/bridge/JavaException.h"

namespace engine {

const char* JavaKindName(JavaKind kind) {
    constexpr std::array<const char*, 9> Names = {"null",   "boolean", "int",      "long",  "float",
                                                  "double", "String",  "String[]", "Object"};
    // The names stand in the order of JavaKind, so the enum's number is the index: String is 6 and
    // gives "String". A number past the table gives "?".
    auto index = static_cast<std::size_t>(kind);
    return index < Names.size() ? Names[index] : "?";
}

JavaValue::JavaValue(const char* value) {
    // A std::string must not be made from a null pointer. An empty text, by contrast, is stored
    // and is not null.
    if (value != nullptr) {
        _value = std::string(value);
    }
}

JavaValue::JavaValue(std::optional<std::string> value) {
    if (value) {
        _value = std::move(*value);
    }
}

JavaValue::JavaValue(JavaObject value) {
    // Stored as it is, the null handle would have the kind Object and IsNull would be false.
    if (!value.IsNull()) {
        _value = value;
    }
}

void JavaValue::ThrowCast(JavaKind wanted) const {
    throw JavaException("java.lang.ClassCastException",
                        std::string(JavaKindName(Kind())) + " cannot be read as " + JavaKindName(wanted));
}

template <>
bool JavaValue::As<bool>() const {
    if (const bool* value = std::get_if<bool>(&_value)) {
        return *value;
    }
    ThrowCast(JavaKind::Boolean);
}

template <>
std::int32_t JavaValue::As<std::int32_t>() const {
    if (const std::int32_t* value = std::get_if<std::int32_t>(&_value)) {
        return *value;
    }
    ThrowCast(JavaKind::Int);
}

template <>
std::int64_t JavaValue::As<std::int64_t>() const {
    if (const std::int64_t* value = std::get_if<std::int64_t>(&_value)) {
        return *value;
    }
    // An int always fits, so 7 held as an int reads as 7. The reverse, a long read as an int,
    // throws even for a small number.
    if (const std::int32_t* value = std::get_if<std::int32_t>(&_value)) {
        return *value;
    }
    ThrowCast(JavaKind::Long);
}

template <>
float JavaValue::As<float>() const {
    if (const float* value = std::get_if<float>(&_value)) {
        return *value;
    }
    ThrowCast(JavaKind::Float);
}

template <>
double JavaValue::As<double>() const {
    if (const double* value = std::get_if<double>(&_value)) {
        return *value;
    }
    // Widening a float loses nothing. An int or a long is not turned into a double.
    if (const float* value = std::get_if<float>(&_value)) {
        return *value;
    }
    ThrowCast(JavaKind::Double);
}

template <>
std::optional<std::string> JavaValue::As<std::optional<std::string>>() const {
    if (IsNull()) {
        return std::nullopt;
    }
    if (const std::string* value = std::get_if<std::string>(&_value)) {
        return *value;
    }
    ThrowCast(JavaKind::String);
}

template <>
std::string JavaValue::As<std::string>() const {
    // Null and the empty text look the same from here on; read the optional where the difference
    // matters.
    return As<std::optional<std::string>>().value_or(std::string());
}

std::string_view JavaValue::AsText() const {
    if (IsNull()) {
        return {};
    }
    if (const std::string* value = std::get_if<std::string>(&_value)) {
        return *value;
    }
    ThrowCast(JavaKind::String);
}

void JavaValue::SetText(std::string_view text) {
    if (std::string* held = std::get_if<std::string>(&_value)) {
        held->assign(text);
    } else {
        // The old alternative is destroyed before the text is built, so the view must not point
        // into a string array held here.
        _value.emplace<std::string>(text);
    }
}

template <>
JavaStringArray JavaValue::As<JavaStringArray>() const {
    if (IsNull()) {
        return {};
    }
    if (const JavaStringArray* value = std::get_if<JavaStringArray>(&_value)) {
        return *value;
    }
    ThrowCast(JavaKind::StringArray);
}

template <>
JavaObject JavaValue::As<JavaObject>() const {
    if (IsNull()) {
        return {};
    }
    if (const JavaObject* value = std::get_if<JavaObject>(&_value)) {
        return *value;
    }
    ThrowCast(JavaKind::Object);
}

namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// std::visit picks the overload by the held type, so the int 5 prints as 5 and the long as 5L.
struct Printer {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool value) const { return value ? "true" : "false"; }
    std::string operator()(std::int32_t value) const { return std::to_string(value); }
    std::string operator()(std::int64_t value) const { return std::to_string(value) + "L"; }
    std::string operator()(float value) const { return std::to_string(value) + "f"; }
    std::string operator()(double value) const { return std::to_string(value); }
    std::string operator()(const std::string& value) const { return Quoted(value); }
    std::string operator()(const JavaStringArray& values) const {
        std::string text = "[";
        for (std::size_t i = 0; i < values.size(); ++i) {
            text += (i == 0 ? "" : ", ") + Quoted(values[i]);
        }
        return text + "]";
    }
    std::string operator()(JavaObject object) const { return "Object#" + std::to_string(object.Id()); }
};

}  // namespace

std::string JavaValue::ToString() const {
    return std::visit(Printer{}, _value);
}

std::ostream& operator<<(std::ostream& out, const JavaValue& value) {
    return out << value.ToString();
}

}  // namespace engine
