#pragma once
// Base of everything the engine creates and destroys: scene objects, components and data
// assets. Each object carries a life token that `Ref<T>` handles watch, so a handle reads as
// null once the object is gone.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

struct LifeToken {
    bool alive = true;
};

// Raised when code dereferences a handle whose object was destroyed.
class MissingReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    std::int64_t GetInstanceID() const { return _instanceId; }
    // False from the moment the engine destroys it (not when destruction is only requested).
    // Read from the object itself: the frame asks it of every component it visits.
    bool IsAlive() const { return _alive; }
    const std::shared_ptr<const LifeToken>& Life() const { return _lifeView; }
    // The id the next object made will have: it moves on with every object, scene object,
    // component or asset, that is made.
    static std::int64_t NextInstanceId();

protected:
    Object();

    // Called by the engine as the object stops existing; handles read null from here on.
    void MarkDead() {
        _alive = false;
        _life->alive = false;
    }

private:
    // The life token's flag, kept beside the object, first: the frame reads it of every
    // component it visits, with the fields that follow this class.
    bool _alive = true;
    std::int64_t _instanceId = 0;
    std::shared_ptr<LifeToken> _life;
    std::shared_ptr<const LifeToken> _lifeView;
    std::string _name;
};

}  // namespace engine
