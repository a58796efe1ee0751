/*
 * Binds a label's text, font size and alignment to their scene data names, on top of what Graphic
 * registers.
 */
#include "engine/ui/Text.h"

#include "engine/types/TypeRegistry.h"

namespace engine {

void Text::RegisterType() {
    TypeBuilder<Text>("Text")
        .Inherits<Graphic>()
        .Field("text", &Text::_text)
        .Field("fontSize", &Text::_fontSize)
        .Field("alignment", &Text::_alignment);
}

}  // namespace engine
