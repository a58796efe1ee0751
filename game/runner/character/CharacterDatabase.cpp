/*
 * Fills a map from character name to prototype out of the assets of one label, and answers lookups
 * in it. LoadDatabase raises m_HasDictionary and starts LoadRoutine detached; m_Loaded turns true
 * only after the results have been gone through. Between those two moments lookups work on a map
 * that is still empty, so a null answer then does not mean the name is unknown. Reset puts the
 * static state back to where a new load can start.
 */
#include "game/runner/character/CharacterDatabase.h"

#include <exception>
#include <memory>

#include "engine/assets/Addressables.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/runner/character/Character.h"

namespace game {

namespace {

// The label load, held so the templates stay loaded as long as the catalogue names them.
engine::AddressableHandle& Held() {
    static engine::AddressableHandle handle;
    return handle;
}

// An asset that is not a Template is passed over silently; the other refusals are logged. None of
// them stops the loop in LoadRoutine.
void AddTemplate(std::map<std::string, engine::Ref<Character>>& table, const std::shared_ptr<engine::Asset>& asset) {
    auto source = std::dynamic_pointer_cast<const engine::Template>(asset);
    if (source == nullptr) {
        return;
    }
    Character* character = engine::Addressables::Prototype(source).GetComponent<Character>();
    if (character == nullptr) {
        engine::Log::Warning("CharacterDatabase: asset '" + asset->Key() + "' carries no Character; skipped");
        return;
    }
    // A price below zero would pay the buyer.
    if (character->cost < 0 || character->premiumCost < 0) {
        engine::Log::Error("CharacterDatabase: character '" + character->characterName + "' of asset '" + asset->Key() +
                           "' has a price below zero; skipped");
        return;
    }
    // One bad entry must not cost the player every other character.
    if (!table.emplace(character->characterName, character).second) {
        engine::Log::Error("CharacterDatabase: a character named '" + character->characterName +
                           "' is already in the catalogue; '" + asset->Key() + "' skipped");
    }
}

}  // namespace

const std::map<std::string, engine::Ref<Character>>* CharacterDatabase::dictionary() {
    return m_HasDictionary ? &m_CharactersDict : nullptr;
}

void CharacterDatabase::LoadDatabase() {
    if (m_HasDictionary) {
        return;
    }
    // Set before the coroutine starts, so a second call during the load finds it and starts
    // nothing. It stays set after a failed load as well; Reset clears it.
    m_HasDictionary = true;
    LoadRoutine().Forget();
}

Character* CharacterDatabase::GetCharacter(const std::string& name) {
    if (!m_HasDictionary) {
        return nullptr;
    }
    auto it = m_CharactersDict.find(name);
    return it != m_CharactersDict.end() ? it->second.Get() : nullptr;
}

engine::Task<void> CharacterDatabase::LoadRoutine() {
    engine::AddressableHandle handle = engine::Addressables::LoadAssetsAsync<engine::Template>(k_Label);
    // Stored before the wait, so Reset finds the handle even while the load is pending or after it
    // has failed.
    Held() = handle;
    std::exception_ptr failure;
    try {
        co_await handle.Completion();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure != nullptr) {
        engine::Log::Warning(std::string("Unable to load label ") + k_Label + ".");
        engine::Log::Exception(failure, "CharacterDatabase");
        co_return;
    }
    for (const std::shared_ptr<engine::Asset>& asset : handle.Results()) {
        AddTemplate(m_CharactersDict, asset);
    }
    m_Loaded = true;
}

void CharacterDatabase::Reset() {
    if (Held().IsValid()) {
        engine::Addressables::Release(Held());
    }
    // An empty handle replaces the released one, so a second Reset does not release it again.
    Held() = engine::AddressableHandle();
    m_CharactersDict.clear();
    m_HasDictionary = false;
    m_Loaded = false;
}

}  // namespace game
