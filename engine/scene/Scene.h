#pragma once
// Scene: a loaded set of scene objects. It owns every object in it, at any depth; roots
// keep their order, which with the children's order is the scene order of updates.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;
class Transform;

class Scene {
public:
    explicit Scene(std::string name, int handle);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    // Unique per load; two loads of the same scene file are two scenes.
    int Handle() const { return _handle; }
    bool IsLoaded() const { return _loaded; }
    bool IsPersistent() const;

    const std::vector<SceneObject*>& RootObjects() const { return _roots; }
    std::size_t ObjectCount() const { return _objects.size(); }

private:
    friend class Lifecycle;
    friend class SceneManager;
    friend class Transform;

    std::string _name;
    int _handle = 0;
    bool _loaded = true;
    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::vector<SceneObject*> _roots;
};

}  // namespace engine
