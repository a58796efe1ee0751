#pragma once
// CharacterDatabase: the process-wide catalogue of character templates by name, filled once
// from every asset carrying the addressable label "characters". The templates stay loaded for
// the life of the process; GetCharacter answers their dormant prototypes, whose fields carry
// the template's values (prices, icon, ability) without anything in them waking.

#include <map>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

namespace game {

class Character;

class CharacterDatabase {
public:
    static constexpr const char* k_Label = "characters";

    // None until the first load has begun.
    static const std::map<std::string, engine::Ref<Character>>* dictionary();
    static bool loaded() { return m_Loaded; }

    // Starts the load and returns; a second call does nothing.
    static void LoadDatabase();
    // None before the load or for a name it does not hold.
    static Character* GetCharacter(const std::string& name);

    // Forgets the catalogue and lets go of its templates (tests, shutdown).
    static void Reset();

private:
    static engine::Task<void> LoadRoutine();

    static inline std::map<std::string, engine::Ref<Character>> m_CharactersDict;
    static inline bool m_HasDictionary = false;
    static inline bool m_Loaded = false;
};

}  // namespace game
