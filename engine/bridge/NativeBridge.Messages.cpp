// Messages from the native side to scene objects named in a call: queued from any thread,
// delivered on the main thread once per frame.
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/bridge/NativeBridge.h"
#include "engine/bridge/NativeMessageReceiver.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

struct NativeMessage {
    std::string objectName;
    std::string methodName;
    std::string message;
    std::int64_t sentInFrame = 0;  // delivered from the frame after this one
};

// The mutex guards the queue; senders read the two atomics without it. mainThread starts as the
// thread that first asks for the state and is then set by each delivery or reset.
struct MessageState {
    std::mutex mutex;
    std::vector<NativeMessage> queue;
    std::atomic<std::thread::id> mainThread{std::this_thread::get_id()};
    std::atomic<std::int64_t> deliveredInFrame{0};
};

MessageState& Messages() {
    // Never deleted, so a thread that sends while the process exits still finds the queue.
    static auto* state = new MessageState();
    return *state;
}

// The frame count is the main loop's own; another thread cannot tell which frame is running,
// so its message counts as sent in the frame after the last delivery, which is never early.
std::int64_t CurrentFrameForSender(MessageState& s) {
    if (std::this_thread::get_id() == s.mainThread.load()) {
        return Time::FrameCount();
    }
    // With the last delivery in frame 10 the message is stamped 11. In frame 11 the test 11 < 11
    // keeps it back, so it goes out in frame 12 at the earliest.
    return s.deliveredInFrame.load() + 1;
}

// Splits the queue under the lock, keeping its order in both halves. The caller delivers from the
// returned list with the lock released, so a receiver may send messages itself without a deadlock.
std::vector<NativeMessage> TakeDue(MessageState& s, std::int64_t frame) {
    std::lock_guard lock(s.mutex);
    std::vector<NativeMessage> due;
    std::vector<NativeMessage> later;
    for (NativeMessage& m : s.queue) {
        (m.sentInFrame < frame ? due : later).push_back(std::move(m));
    }
    s.queue = std::move(later);
    return due;
}

// Depth first, a parent before its children. An inactive or dying object hides its whole subtree,
// so an active child below it is not found either.
SceneObject* FindIn(SceneObject& object, const std::string& name) {
    if (!object.ActiveSelf() || object.IsDestroyRequested()) {
        return nullptr;
    }
    if (object.Name() == name) {
        return &object;
    }
    for (SceneObject* child : object.ChildObjects()) {
        if (SceneObject* found = FindIn(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

SceneObject* FindLiveObject(const std::string& name) {
    // The persistent scene is searched first, so its object wins over one of the same name in a
    // scene searched later.
    std::vector<Scene*> scenes = {&SceneManager::PersistentScene()};
    for (Scene* scene : SceneManager::LoadedScenes()) {
        scenes.push_back(scene);
    }
    for (Scene* scene : scenes) {
        for (SceneObject* root : scene->RootObjects()) {
            if (SceneObject* found = FindIn(*root, name)) {
                return found;
            }
        }
    }
    return nullptr;
}

void Deliver(const NativeMessage& m) {
    SceneObject* target = FindLiveObject(m.objectName);
    if (target == nullptr) {
        Log::Warning("native message " + m.methodName + " dropped: no object named '" + m.objectName + "'",
                     "NativeBridge");
        return;
    }
    bool handled = false;
    for (Component* component : target->GetComponents<Component>()) {
        auto* receiver = dynamic_cast<NativeMessageReceiver*>(component);
        if (receiver == nullptr) {
            continue;
        }
        try {
            // The call stands left of the ||, so it runs even when an earlier component has
            // handled the message; the other way round it would be skipped.
            handled = receiver->ReceiveNativeMessage(m.methodName, m.message) || handled;
        } catch (...) {
            // A receiver that threw did get the message, so the warning below would mislead. The
            // remaining components still get their turn.
            handled = true;
            Log::Exception(std::current_exception(),
                           "Exception in native message " + m.methodName + " to '" + m.objectName + "'");
        }
    }
    if (!handled) {
        Log::Warning("native message " + m.methodName + " to '" + m.objectName + "' has no receiver", "NativeBridge");
    }
}

}  // namespace

void NativeBridge::SendMessage(std::string objectName, std::string methodName, std::string message) {
    MessageState& s = Messages();
    NativeMessage m{std::move(objectName), std::move(methodName), std::move(message), CurrentFrameForSender(s)};
    std::lock_guard lock(s.mutex);
    s.queue.push_back(std::move(m));
}

void NativeBridge::DeliverMessages() {
    MessageState& s = Messages();
    std::int64_t frame = Time::FrameCount();
    s.mainThread = std::this_thread::get_id();
    // Set before the queue is taken: what other threads send from here on is stamped frame + 1 and
    // stays queued in this delivery.
    s.deliveredInFrame = frame;
    for (const NativeMessage& m : TakeDue(s, frame)) {
        Deliver(m);
    }
}

std::size_t NativeBridge::PendingMessageCount() {
    MessageState& s = Messages();
    std::lock_guard lock(s.mutex);
    return s.queue.size();
}

void NativeBridge::ResetMessages() {
    MessageState& s = Messages();
    std::lock_guard lock(s.mutex);
    s.queue.clear();
    s.mainThread = std::this_thread::get_id();
    // Until the next delivery, messages from other threads are stamped 1.
    s.deliveredInFrame = 0;
}

}  // namespace engine
