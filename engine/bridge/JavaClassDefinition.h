#pragma once
// A stand-in for one Java class: its static methods by name. Desktop stand-ins of the phone
// SDKs, and tests, build one and register it with the NativeBridge:
//
//   JavaClassDefinition plugin;
//   plugin.StaticMethod("isReady", [](const JavaArgs&) { return true; })
//         .StaticMethod("start", [](const JavaArgs& args) { Start(args.at(0).As<std::string>()); });
//   NativeBridge::RegisterJavaClass("com.example.Plugin", std::move(plugin));

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/bridge/JavaValue.h"

namespace engine {

using JavaStaticMethod = std::function<JavaValue(const JavaArgs&)>;

class JavaClassDefinition {
public:
    // `method` takes the call's arguments and returns nothing or anything a JavaValue is made
    // from. A method of the same name is replaced. To fail as Java does, throw JavaException.
    template <class F>
    JavaClassDefinition& StaticMethod(std::string name, F method) {
        if constexpr (std::is_void_v<std::invoke_result_t<F&, const JavaArgs&>>) {
            Add(std::move(name), [m = std::move(method)](const JavaArgs& args) mutable {
                m(args);
                return JavaValue();
            });
        } else {
            Add(std::move(name), [m = std::move(method)](const JavaArgs& args) mutable { return JavaValue(m(args)); });
        }
        return *this;
    }

    // Null when the class has no static method of that name.
    const JavaStaticMethod* Find(const std::string& name) const;

private:
    void Add(std::string name, JavaStaticMethod method);

    // Shared so that a method keeps its own state across calls however the definition is copied.
    std::map<std::string, std::shared_ptr<JavaStaticMethod>> _methods;
};

}  // namespace engine
