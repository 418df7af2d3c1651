#pragma once
// The art of the in-match chat: for each canned message its emoticon, sentence and sound, and the
// template of one emoticon of the chat menu. The emoticons' keys, in their stored order, are the
// messages the menu offers.

#include "models/match/IngameChatMessages.h"

#include "base/types/ObjectRef.h"
#include "engine/assets/DataAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Sprite.h"

#include <string>
#include <utility>
#include <vector>

namespace Engine {
class AssetFields;
}

namespace Vexlings::Game::Battlefield::GUI::Controls {

class ChatResources final : public Engine::DataAsset {
public:
    template <class V>
    using MessageMap = std::vector<std::pair<IngameChatMessages, V>>;

    MessageMap<vx::ObjectRef<Engine::Sprite>> Emoticons;
    MessageMap<std::string> Sentences;
    MessageMap<vx::ObjectRef<Engine::AudioClip>> Sounds;
    vx::ObjectRef<Engine::SceneObject> ChatMessageSelectorPrefab;

    // The entry of a message in one of the maps; null when it has none.
    template <class V>
    static const V* Find(const MessageMap<V>& map, IngameChatMessages message) {
        for (const auto& [key, value] : map)
            if (key == message) return &value;
        return nullptr;
    }

    // Content fields: "Emoticons", "Sentences" and "Sounds" (message names to pictures, texts and
    // clips, in the order kept) and "ChatMessageSelectorPrefab".
    void ReadAssetFields(Engine::AssetFields& fields);
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls
