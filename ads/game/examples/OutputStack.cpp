/*
 * Puts new lines in front of the label's text: "B" stacked on "A" reads B, then A. Without a
 * label, nothing happens.
 */
#include "ads/game/examples/OutputStack.h"

#include "engine/types/TypeRegistry.h"

namespace game {

void OutputStack::Start() {
    if (_outputText) {
        _outputText->SetText("");
    }
}

void OutputStack::StackLog(const std::string& log) {
    if (_outputText) {
        _outputText->SetText(log + "\n" + _outputText->GetText());
    }
}

void OutputStack::RegisterType() {
    engine::TypeBuilder<OutputStack>("OutputStack").Field("_outputText", &OutputStack::_outputText);
}

}  // namespace game
