#pragma once
// A deep link: a short text naming a screen and, step by step, a place inside it: a scene (or the
// top banner), then sections, and optionally a trailing entity id, separated by slashes (a friends
// section with a friend's id). BaseMenuScene::OpenMenu opens it, changing scene when needed; the
// scene and then its nested elements consume the sections that concern them.

#include "runtime/GameScene.h"

#include "base/types/Enum.h"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {
class Component;
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::Menu {

class IDeepLinkProcessor;

class DeepLink {
public:
    VX_ENUM_IN_CLASS(DeepLinkMode, std::uint8_t, (Scene, 0), (RecapMenu, 1))

    // Parses the text (trimmed of spaces and quotes): the first section is a scene name (exact
    // case; a number too) or "recapmenu" in any case; the last one, when an integer, is the
    // entity id. ArgumentNullException "link" for none; a first section naming no scene is the
    // enumeration parser's error.
    explicit DeepLink(const std::optional<std::string>& link);

    // The scene's name, "/" and each section's text, and "/" and the id when given.
    static DeepLink Compose(Utils::Scene scene, std::optional<std::int32_t> entityId = std::nullopt);
    template <class T>
    static DeepLink Compose(Utils::Scene scene, T section, std::optional<std::int32_t> entityId = std::nullopt) {
        return ComposeOf(scene, {SectionText(section)}, entityId);
    }
    template <class TFirst, class TSecond>
    static DeepLink Compose(Utils::Scene scene, TFirst firstSection, TSecond secondSection,
                            std::optional<std::int32_t> entityId = std::nullopt) {
        return ComposeOf(scene, {SectionText(firstSection), SectionText(secondSection)}, entityId);
    }

    const std::string& Link() const noexcept { return _link; }
    Utils::Scene Scene() const noexcept { return _scene; }
    DeepLinkMode Mode() const noexcept { return _mode; }
    const std::optional<std::int32_t>& EntityId() const noexcept { return _entityId; }
    std::size_t SectionCount() const noexcept { return _components.size(); }

    bool HasUnparsedSections() const noexcept { return _lastParsedSection + 1 < _components.size(); }
    // The next section as a value of T (any letter case); InvalidOperationException past the last.
    template <class T>
    T GetNextUnparsedSection() {
        ++_lastParsedSection;
        return vx::ParseEnum<T>(NextSectionText(), true);
    }
    // The section at the index as a value of T (any letter case).
    template <class T>
    T GetSection(std::size_t sectionIndex) const {
        return vx::ParseEnum<T>(_components.at(sectionIndex), true);
    }
    // The raw section text; none past the last.
    std::optional<std::string> GetName(std::size_t sectionIndex) const;
    // The next section as an integer: false (and 0) when none is left or it is no integer; the
    // section counts as consumed either way.
    bool TryGetNextUnparsedId(std::int32_t& id);
    // The logged-in player's level (0 when nobody is logged in) reaches the link: above 1 for the
    // top banner, at least the scene's minimum level for a scene.
    bool IsAvailableAtCurrentLevel() const;

    // Hands the link, while sections are left, to the element that takes them: the processor
    // itself, or the first processor component on the object (of the component); an error is
    // logged when there is none.
    void ProcessIn(IDeepLinkProcessor* processor);
    void ProcessIn(const Engine::Component* component);
    void ProcessIn(const Engine::SceneObject* object);

    std::string ToString() const { return _link; }

private:
    template <class T>
    static std::string SectionText(T section) {
        if constexpr (std::is_enum_v<T>) return vx::EnumToString(section);
        else return std::to_string(section);
    }
    static DeepLink ComposeOf(Utils::Scene scene, const std::vector<std::string>& sections, std::optional<std::int32_t> entityId);
    const std::string& NextSectionText() const;

    std::string _link;
    Utils::Scene _scene = Utils::Scene::Invalid;
    DeepLinkMode _mode = DeepLinkMode::Scene;
    std::optional<std::int32_t> _entityId;
    std::vector<std::string> _components;
    std::size_t _lastParsedSection = 0;
};

} // namespace Vexlings::Game::Menu
