#pragma once
// ConsoleToGUI: the newest log messages on screen, newest first, in one text label. The log is
// shared by every console and kept while they are disabled; only what is logged while a console
// is enabled is recorded. It holds at most 5000 characters: past that it is cut to its first
// 4000. Messages may come from any thread. Developer builds only (TESSALY_DEVELOPER_BUILD).

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class ConsoleToGUI : public engine::Component {
public:
    static constexpr std::size_t kMaxLog = 5000;
    static constexpr std::size_t kCutLog = 4000;

    void Log(const std::string& logString, const std::string& stackTrace, engine::LogLevel type);
    static std::string MyLog();
    static void ResetLog();

    // Scene data.
    engine::Ref<engine::Text> _textArea;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int _handler = 0;
    std::uint64_t _shownVersion = 0;
    std::string output;
    std::string stack;
};

}  // namespace game
