/*
 * Reads the chat art from content: three maps keyed by message name go through one shared reader,
 * and the selector template is read directly.
 */
#include "assets/looks/ChatResources.h"

#include "engine/assets/AssetFields.h"

namespace Vexlings::Game::Battlefield::GUI::Controls {

namespace {

// Turns each entry's key into a message and lets `read` convert its value, so the three maps
// differ only in that conversion.
template <class V, class Read>
void ReadMap(Engine::AssetFields& fields, const char* name, ChatResources::MessageMap<V>& map, Read read) {
    fields.Read(name, [&](const Engine::AssetField& f) {
        for (const auto& [key, value] : f.Entries()) {
            IngameChatMessages message{};
            if (!TryParse(key, message, false)) value.Fail("'" + key + "' is not a chat message");
            // Appending keeps the content order that the chat menu relies on. A repeated message
            // is stored twice, and Find returns the first.
            map.emplace_back(message, read(value));
        }
    });
}

} // namespace

void ChatResources::ReadAssetFields(Engine::AssetFields& fields) {
    ReadMap(fields, "Emoticons", Emoticons, [](const Engine::AssetField& v) { return v.AsAsset<Engine::Sprite>(); });
    ReadMap(fields, "Sentences", Sentences, [](const Engine::AssetField& v) { return v.AsString(); });
    ReadMap(fields, "Sounds", Sounds, [](const Engine::AssetField& v) { return v.AsAsset<Engine::AudioClip>(); });
    fields.Read("ChatMessageSelectorPrefab",
                [&](const Engine::AssetField& f) { ChatMessageSelectorPrefab = f.AsAsset<Engine::SceneObject>(); });
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls
