#include "engine/bridge/JavaClassDefinition.h"

namespace engine {

void JavaClassDefinition::Add(std::string name, JavaStaticMethod method) {
    _methods[std::move(name)] = std::make_shared<JavaStaticMethod>(std::move(method));
}

const JavaStaticMethod* JavaClassDefinition::Find(const std::string& name) const {
    auto it = _methods.find(name);
    return it != _methods.end() ? it->second.get() : nullptr;
}

}  // namespace engine
