/*
 * Routes the audio source on the same object to a named mixer group, once, in Awake. The music
 * player must already exist with a mixer by then, since nothing here tries again later.
 */
#include "services/audio/game/AssignOutputChannel.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"
#include "services/audio/game/MusicPlayer.h"

namespace game {

void AssignOutputChannel::Awake() {
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (source == nullptr) {
        engine::Log::Error("That object don't have any audio source, can't change it's output", GetSceneObject().Name());
        engine::Destroy(*this);
        return;
    }
    MusicPlayer* player = MusicPlayer::instance();
    if (player == nullptr || !player->Mixer()) {
        engine::Log::Warning("No music player mixer yet; the source keeps its output", GetSceneObject().Name());
        return;
    }
    const auto groups = player->Mixer()->FindMatchingGroups(mixerGroup);
    // No return is needed here, as the loop below does nothing with an empty result.
    if (groups.empty()) {
        engine::Log::Error("Could not find any group called " + mixerGroup, GetSceneObject().Name());
    }
    // Only an exactly equal name is accepted from the matches; the first one wins, and without one
    // the source keeps its output.
    for (const auto& group : groups) {
        if (group->name == mixerGroup) {
            source->SetOutputAudioMixerGroup(group);
            return;
        }
    }
}

void AssignOutputChannel::RegisterType() {
    engine::TypeBuilder<AssignOutputChannel>("AssignOutputChannel").Field("mixerGroup", &AssignOutputChannel::mixerGroup);
}

}  // namespace game
