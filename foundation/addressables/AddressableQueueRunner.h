#pragma once
// AddressableQueueRunner: the scene singleton holding the game's main load queue, which lets
// 4 requests run at once and is pumped once per frame while the runner is active.

#include "foundation/addressables/AddressableLoadQueue.h"
#include "foundation/singleton/ZTMonoSingleton.h"

namespace foundation {

class AddressableQueueRunner : public ZTMonoSingleton<AddressableQueueRunner> {
public:
    static constexpr int kMainConcurrency = 4;

    AddressableQueueRunner();

    AddressableLoadQueue& Main() { return _main; }

    // The runner a scene holds, else a new one in the persistent scene. Start-up calls it
    // once the first scene is loaded, so that Instance()->Main() always finds a queue.
    static AddressableQueueRunner& EnsureInstance();

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Update() override { _main.Update(); }

private:
    AddressableLoadQueue _main;
};

}  // namespace foundation
