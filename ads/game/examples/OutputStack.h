#pragma once
// The ad test scenes' on-screen trace: the newest line on top.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class OutputStack : public engine::Component {
public:
    void StackLog(const std::string& log);

    engine::Ref<engine::Text> _outputText;

    static void RegisterType();

protected:
    void Start() override;
};

}  // namespace game
