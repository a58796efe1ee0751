/*
 * Ids come from one atomic counter that starts at 1; destruction marks the shared token dead, so
 * outliving handles read null.
 */
#include "engine/scene/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::int64_t> g_nextInstanceId{1};
}

Object::Object()
    : _instanceId(g_nextInstanceId++), _life(std::make_shared<LifeToken>()), _lifeView(_life) {}

Object::~Object() { _life->alive = false; }

std::int64_t Object::NextInstanceId() { return g_nextInstanceId.load(); }

}  // namespace engine
