#pragma once
// Match-log lines about one or two physics-world entities: the text, then each entity's name,
// processing id, hit points and body states, so that the logs of two devices show where their
// simulations parted.

#include <string>
#include <string_view>

namespace Vexlings::Game::Battlefield::Core {
class IInitializedInPhysicWorldUpdate;
}

namespace Vexlings::Game::Utils {

class MatchLoggerExtensions {
public:
    MatchLoggerExtensions() = delete;

    // Nothing while remote configuration keeps match logs off or for an empty text.
    static void LogMatchInfo(const Battlefield::Core::IInitializedInPhysicWorldUpdate* entity, std::string_view infoToLog,
                             const Battlefield::Core::IInitializedInPhysicWorldUpdate* secondEntity = nullptr);
    // Whether LogMatchInfo writes anything (the remote configuration's "OutOfSyncLogging"): a caller
    // on a hot path asks before it builds its text.
    static bool LogsMatchInfo();
    static std::string GetLogDescription(const Battlefield::Core::IInitializedInPhysicWorldUpdate* entity);

    // The description of an entity that is missing, no scene component, or destroyed.
    static constexpr const char* NO_COMPONENT_DESCRIPTION = "[no component]";
};

} // namespace Vexlings::Game::Utils
