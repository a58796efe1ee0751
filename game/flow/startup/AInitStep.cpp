/*
 * Names a step for the log by its runtime type, so a derived step needs no naming code.
 */
#include "game/flow/startup/AInitStep.h"

#include <typeinfo>

#include "engine/types/TypeName.h"

namespace game {

std::string AInitStep::Name() const {
    return engine::SimpleTypeName(typeid(*this));
}

}  // namespace game
