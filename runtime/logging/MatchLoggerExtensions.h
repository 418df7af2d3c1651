#pragma once
// Match-log lines about one or two physics-world entities: the text, then each entity's name,
// processing id, hit points and body states, so that the logs of two devices show where their
// simulations parted.

#include "base/text/Format.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace Vexlings::Game::Battlefield::Core {
class IInitializedInPhysicWorldUpdate;
}

namespace Vexlings::Game::Utils {

class MatchLoggerExtensions {
    // Keeps a plain line about two entities, (entity, text, secondEntity), from being taken for a
    // format with one argument: no format argument is a pointer other than a text.
    template <class T>
    static constexpr bool NotAnEntity = !std::is_pointer_v<T> || std::is_convertible_v<T, std::string_view>;

public:
    MatchLoggerExtensions() = delete;

    // Nothing while remote configuration keeps match logs off or for an empty text.
    static void LogMatchInfo(const Battlefield::Core::IInitializedInPhysicWorldUpdate* entity, std::string_view infoToLog,
                             const Battlefield::Core::IInitializedInPhysicWorldUpdate* secondEntity = nullptr);
    // The line of vx::Format(format, args...), put together only when the lines are on: most of the
    // callers are on the hot paths of the simulation, and the lines are mostly off.
    template <class... Args>
        requires(sizeof...(Args) > 0 && (NotAnEntity<Args> && ...))
    static void LogMatchInfo(const Battlefield::Core::IInitializedInPhysicWorldUpdate* entity, std::string_view format,
                             const Args&... args) {
        if (LogsMatchInfo()) LogMatchInfo(entity, std::string_view(vx::Format(format, args...)));
    }
    // The same about two entities.
    template <class... Args>
        requires(sizeof...(Args) > 0)
    static void LogMatchInfo(const Battlefield::Core::IInitializedInPhysicWorldUpdate* entity,
                             const Battlefield::Core::IInitializedInPhysicWorldUpdate* secondEntity, std::string_view format,
                             const Args&... args) {
        if (LogsMatchInfo()) LogMatchInfo(entity, std::string_view(vx::Format(format, args...)), secondEntity);
    }
    // Whether LogMatchInfo writes anything (the remote configuration's "OutOfSyncLogging"): a caller
    // on a hot path asks before it builds its text.
    static bool LogsMatchInfo();
    static std::string GetLogDescription(const Battlefield::Core::IInitializedInPhysicWorldUpdate* entity);

    // The description of an entity that is missing, no scene component, or destroyed.
    static constexpr const char* NO_COMPONENT_DESCRIPTION = "[no component]";
};

} // namespace Vexlings::Game::Utils
