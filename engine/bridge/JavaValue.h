#pragma once
// The values that cross the native bridge: what a Java static method takes and returns. A
// Java String travels as a text; other Java objects as handles (JavaObject) into the bridge's
// object table. Null is the empty value, which is also what a method without a result gives.

#include <cstddef>
#include <cstdint>
#include <iosfwd>  // operator<< for test output
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// Handle of a Java object held by the bridge (a local reference); id 0 is Java null.
class JavaObject {
public:
    JavaObject() = default;
    explicit JavaObject(std::int64_t id) : _id(id) {}

    std::int64_t Id() const { return _id; }
    bool IsNull() const { return _id == 0; }
    friend bool operator==(JavaObject, JavaObject) = default;

private:
    std::int64_t _id = 0;
};

using JavaStringArray = std::vector<std::string>;

enum class JavaKind : std::uint8_t { Null, Boolean, Int, Long, Float, Double, String, StringArray, Object };

// The Java name of the kind: "null", "boolean", "int", "long", "float", "double", "String",
// "String[]", "Object".
const char* JavaKindName(JavaKind kind);

class JavaValue {
public:
    JavaValue() = default;
    JavaValue(std::nullptr_t) {}
    JavaValue(bool value) : _value(value) {}
    JavaValue(std::int32_t value) : _value(value) {}
    JavaValue(std::int64_t value) : _value(value) {}
    JavaValue(float value) : _value(value) {}
    JavaValue(double value) : _value(value) {}
    JavaValue(std::string value) : _value(std::move(value)) {}
    JavaValue(std::string_view value) : _value(std::string(value)) {}
    // A null pointer is a null String.
    JavaValue(const char* value);
    JavaValue(std::optional<std::string> value);
    JavaValue(JavaStringArray value) : _value(std::move(value)) {}
    // The null handle is Java null.
    JavaValue(JavaObject value);

    JavaKind Kind() const { return static_cast<JavaKind>(_value.index()); }
    bool IsNull() const { return Kind() == JavaKind::Null; }

    // The value as T: bool, std::int32_t, std::int64_t, float, double, std::string,
    // std::optional<std::string>, JavaStringArray or JavaObject. An int widens to a long and a
    // float to a double; null reads as the empty text, the empty array or the null handle, and
    // as nullopt for an optional text. Anything else throws java.lang.ClassCastException.
    template <class T>
    T As() const;
    // A text without a copy: null reads as the empty text; anything else but a String throws
    // java.lang.ClassCastException, as As<std::string> does. Valid while the value is.
    std::string_view AsText() const;
    // Makes the value this text, reusing the characters' storage when it holds a text already.
    void SetText(std::string_view text);

    // For logs and test output: texts quoted, arrays bracketed, objects as "Object#<id>".
    std::string ToString() const;

    friend bool operator==(const JavaValue&, const JavaValue&) = default;

private:
    // Order follows JavaKind.
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, JavaStringArray,
                 JavaObject>
        _value;

    [[noreturn]] void ThrowCast(JavaKind wanted) const;
};

// The argument list of a Java call, in order.
using JavaArgs = std::vector<JavaValue>;

std::ostream& operator<<(std::ostream& out, const JavaValue& value);

template <>
bool JavaValue::As<bool>() const;
template <>
std::int32_t JavaValue::As<std::int32_t>() const;
template <>
std::int64_t JavaValue::As<std::int64_t>() const;
template <>
float JavaValue::As<float>() const;
template <>
double JavaValue::As<double>() const;
template <>
std::string JavaValue::As<std::string>() const;
template <>
std::optional<std::string> JavaValue::As<std::optional<std::string>>() const;
template <>
JavaStringArray JavaValue::As<JavaStringArray>() const;
template <>
JavaObject JavaValue::As<JavaObject>() const;

}  // namespace engine
