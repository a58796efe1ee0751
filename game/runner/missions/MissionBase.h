#pragma once
// MissionBase: a small goal kept in the player profile, with a target drawn from its kind's
// four-step table and a premium reward of 1 to 4. Missions are plain objects owned by the
// profile and stored in its save file; the run advances them through RunStart and Update.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class BinaryReader;
class BinaryWriter;
}  // namespace engine

namespace game {

class TrackManager;

class MissionBase {
public:
    enum class MissionType : std::int32_t {
        SINGLE_RUN = 0,
        PICKUP = 1,
        OBSTACLE_JUMP = 2,
        SLIDING = 3,
        MULTIPLIER = 4,
        MAX = 5,
    };

    virtual ~MissionBase() = default;

    // A new mission of the kind with no target drawn yet; none for a value that names no kind.
    static std::shared_ptr<MissionBase> GetNewMissionFromType(MissionType type);

    virtual bool HaveProgressBar() const { return true; }
    // Draws the target; called when the profile adds a new mission, never for a read one.
    virtual void Created() = 0;
    virtual MissionType GetMissionType() const = 0;
    // The kind's text in the current language with the target as a whole number.
    virtual std::string GetMissionDesc() const = 0;
    virtual void RunStart(TrackManager& trackManager) = 0;
    virtual void Update(TrackManager& trackManager) = 0;

    // A target of 0 is complete with any progress above 0 and never with none (0 / 0 is NaN).
    bool isComplete() const { return progress / max >= 1.0f; }

    void Serialize(engine::BinaryWriter& writer) const;
    void Deserialize(engine::BinaryReader& reader);

    float progress = 0.0f;
    float max = 0.0f;
    std::int32_t reward = 0;

protected:
    using TargetTable = std::array<float, 4>;

    // A bigger target always pays more: table entry i rewards i + 1.
    void DrawTarget(const TargetTable& targets);
    // The text of `key`, else `fallback`, with {0} = the target truncated to an integer.
    std::string Describe(const char* key, const char* fallback) const;
};

}  // namespace game
