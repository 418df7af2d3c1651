/*
 * Parses a slash-separated link into text sections, the first naming the scene or the recap menu,
 * and hands the rest to whatever processor can open them. The constructor does all the splitting,
 * and the Compose functions go through it too by building the text first. Processors then read the
 * sections one after another through the shared cursor _lastParsedSection, so the order of reads
 * matters. The level check uses only the mode and scene fixed at construction.
 */
#include "menus/framework/DeepLink.h"

#include "assets/ResourceManager.h"
#include "backend/AuthenticationManager.h"
#include "runtime/ValueHelpers.h"
#include "models/player/PlayerFull.h"
#include "runtime/ExecutionFlow.h"
#include "menus/framework/IDeepLinkProcessor.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"

#include <charconv>

namespace Vexlings::Game::Menu {

namespace {

// Strips spaces and both kinds of quote from the two ends, in any mix, and keeps those inside;
// text made only of them becomes empty.
std::string TrimmedLink(const std::string& text) {
    const auto isTrimmed = [](char c) { return c == ' ' || c == '"' || c == '\''; };
    std::size_t begin = 0, end = text.size();
    while (begin < end && isTrimmed(text[begin])) ++begin;
    while (end > begin && isTrimmed(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// The whole text must be a number that fits 32 bits: "12" gives 12, while "", "12a" and
// "3000000000" give nothing.
std::optional<std::int32_t> ParseId(const std::string& text) {
    std::int32_t value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars does not accept a leading plus, so it is skipped here.
    if (first != last && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    if (first == last || error != std::errc() || end != last) return std::nullopt;
    return value;
}

std::string Lower(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

DeepLink::DeepLink(const std::optional<std::string>& link) {
    if (!link) throw vx::ArgumentNullException("link");
    _link = TrimmedLink(*link);
    // "Arena/12" splits into "Arena" and "12". Empty sections are kept, so even an empty link
    // yields one section and front() is valid.
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = _link.find('/', start);
        _components.push_back(_link.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // A recap link keeps the active scene; a scene link overwrites it below.
    _scene = Utils::ExecutionFlow::ActiveScene();
    if (Lower(_components.front()) == "recapmenu") {
        _mode = DeepLinkMode::RecapMenu;
    } else {
        _scene = vx::ParseEnum<Utils::Scene>(_components.front(), false);
        _mode = DeepLinkMode::Scene;
    }
    // A link of one section names its scene alone.
    if (_components.size() > 1) _entityId = ParseId(_components.back());
}

DeepLink DeepLink::Compose(Utils::Scene scene, std::optional<std::int32_t> entityId) { return ComposeOf(scene, {}, entityId); }

// The text is parsed again by the constructor, so a section containing a slash becomes several,
// and without entityId a numeric last section becomes the entity id.
DeepLink DeepLink::ComposeOf(Utils::Scene scene, const std::vector<std::string>& sections, std::optional<std::int32_t> entityId) {
    std::string text = vx::EnumToString(scene);
    for (const std::string& section : sections) text += "/" + section;
    if (entityId) text += "/" + std::to_string(*entityId);
    return DeepLink(text);
}

const std::string& DeepLink::NextSectionText() const {
    if (_lastParsedSection >= _components.size())
        throw vx::InvalidOperationException(vx::Format("Cannot parse section #{0}/{1} of this DeepLink: {2}.",
                                                       _lastParsedSection + 1, _components.size(), _link));
    return _components[_lastParsedSection];
}

// Unlike NextSectionText, an index past the end gives nothing instead of throwing, and the cursor
// stays put.
std::optional<std::string> DeepLink::GetName(std::size_t sectionIndex) const {
    if (sectionIndex >= _components.size()) return std::nullopt;
    return _components[sectionIndex];
}

bool DeepLink::TryGetNextUnparsedId(std::int32_t& id) {
    id = 0;
    if (!HasUnparsedSections()) return false;
    // The cursor moves before the read and stays moved when the section is not a number, so a
    // failed call still consumes it.
    ++_lastParsedSection;
    const auto parsed = ParseId(_components[_lastParsedSection]);
    if (!parsed) return false;
    id = *parsed;
    return true;
}

void DeepLink::ProcessIn(IDeepLinkProcessor* processor) {
    if (!HasUnparsedSections()) return;
    if (processor) {
        processor->ProcessDeepLink(*this);
        return;
    }
    Engine::Debug::LogError(vx::Format(
        "Unable to fully open provided deep link {0}: provided processor ({1}) is null or doesn't implement IDeepLinkProcessor.",
        _link, "null"));
}

void DeepLink::ProcessIn(const Engine::Component* component) {
    if (!HasUnparsedSections()) return;
    // The component itself is tried first, then its scene object's components. The const_cast is
    // needed because processing takes a non-const processor.
    if (auto* processor = dynamic_cast<IDeepLinkProcessor*>(const_cast<Engine::Component*>(component))) {
        processor->ProcessDeepLink(*this);
        return;
    }
    ProcessIn(component ? component->gameObjectPtr() : nullptr);
}

void DeepLink::ProcessIn(const Engine::SceneObject* object) {
    if (!HasUnparsedSections()) return;
    if (object)
        for (const auto& component : object->components())
            if (auto* processor = dynamic_cast<IDeepLinkProcessor*>(component.get())) {
                // Only the first processor found gets the link; later ones are not asked.
                processor->ProcessDeepLink(*this);
                return;
            }
    Engine::Debug::LogError(vx::Format(
        "Unable to fully open provided deep link {0}: provided processor ({1}) is null or doesn't implement IDeepLinkProcessor.",
        _link, object ? object->name() : std::string("null")));
}

bool DeepLink::IsAvailableAtCurrentLevel() const {
    const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    // Without a logged-in player the level counts as 0, which rules out the recap menu and every
    // scene whose minimum is above 0.
    const int level = ApiProxy::AuthenticationManager::IsLoggedIn() && player ? player->Level() : 0;
    switch (_mode) {
    case DeepLinkMode::RecapMenu: return level > 1;
    case DeepLinkMode::Scene:
        return level >= AssetsDatabase::ResourceManager::Singleton()->GetSceneMinLevel(_scene);
    }
    throw Models::Extensions::ExtensionMethods::ThrowNotSupportedException(_mode);
}

} // namespace Vexlings::Game::Menu
