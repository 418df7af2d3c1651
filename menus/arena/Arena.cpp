#include "menus/arena/Arena.h"

#include "assets/PlaceholderArt.h"
#include "lobby/LobbyClient.h"
#include "lobby/MatchmakingSession.h"
#include "menus/arena/LocalMatchPanel.h"
#include "models/extensions/EconomyExtensions.h"
#include "runtime/GameScene.h"
#include "runtime/callbacks/Callbacks.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/extensions/TemplateParts.h"

#include "engine/core/Debug.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Vexlings::Game::Menu {

namespace {

using Battlefield::GUI::Callbacks;
using Battlefield::GUI::VexlingsButton;
using Engine::Color32;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
using Utils::Scene;
namespace Art = AssetsDatabase::PlaceholderArt;

const Engine::Color kTextColor(0.30f, 0.22f, 0.14f, 1.0f);

using Battlefield::GUI::TemplateParts::Placed;

vx::ObjectRef<Engine::RichText> Text(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position,
                                     float fontSize, const std::string& text) {
    auto label = Placed(name, parent, size, position)->gameObject()->AddComponent<Engine::RichText>();
    label->SetFontSize(fontSize);
    label->SetColor(kTextColor);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    label->SetText(text);
    return label;
}

vx::ObjectRef<VexlingsButton> Button(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position,
                                     Color32 fill, const std::string& caption) {
    auto rect = Placed(name, parent, size, position);
    auto image = rect->gameObject()->AddComponent<Engine::Image>();
    image->SetSprite(Art::RoundedPanel(fill, Color32(90, 60, 30, 255), 18));
    image->SetType(Engine::Image::Type::Sliced);
    auto button = rect->gameObject()->AddComponent<VexlingsButton>();
    button->SetTargetGraphic(image);
    button->Label = Text("Label", rect->gameObjectPtr(), {size.x - 20.0f, size.y - 10.0f}, {}, 40.0f, caption);
    return button;
}

struct ModeRow {
    Models::MatchType mode;
    const char* caption;
    const char* description;
};

const ModeRow kModes[] = {
    {Models::MatchType::Skirmish, "Skirmish", "Looking for an opponent for a skirmish"},
    {Models::MatchType::Battle, "Battle", "Looking for an opponent for a battle"},
    {Models::MatchType::Warfare, "Warfare", "Looking for an opponent for a warfare"},
};

} // namespace

void Arena::RegisterScene() {
    Engine::SceneManager::RegisterScene(ToString(Scene::Arena), [](Engine::Scene) {
        auto canvas = SceneObject::Create("MenuCanvas");
        auto rect = canvas->AddComponent<RectTransform>();
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        canvas->AddComponent<Engine::Canvas>();
        auto scaler = canvas->AddComponent<Engine::CanvasScaler>();
        scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1920.0f, 1080.0f});
        scaler->SetMatchWidthOrHeight(1.0f);
        auto backdrop = canvas->AddComponent<Engine::Image>();
        backdrop->SetColor(Engine::Color::clear());
        backdrop->SetRaycastTarget(false);
        auto arena = SceneObject::Create("Arena")->AddComponent<Arena>();
        // The back key leaves for the island.
        arena->PreviousScene = Scene::MainMenu;
        auto content = Placed("WindowContent", canvas.get(), {1500.0f, 800.0f}, {});
        auto panel = content->gameObject()->AddComponent<Engine::Image>();
        panel->SetSprite(Art::RoundedPanel(Color32(245, 230, 200, 235), Color32(90, 60, 30, 255), 24));
        panel->SetType(Engine::Image::Type::Sliced);
        Text("HeaderTitle", content->gameObjectPtr(), {1400.0f, 90.0f}, {0.0f, 320.0f}, 64.0f, "Arena");
        arena->HeaderSubtitle = Text("HeaderSubtitle", content->gameObjectPtr(), {1400.0f, 60.0f}, {0.0f, 250.0f}, 36.0f,
                                     "Take on a random opponent online, or the computer here");
        float x = -450.0f;
        for (const auto& row : kModes) {
            auto button = Button(row.caption, content->gameObjectPtr(), {400.0f, 220.0f}, {x, 40.0f},
                                 Color32(240, 200, 110, 255), row.caption);
            const auto mode = row.mode;
            vx::ObjectRef<Arena> self(arena);
            button->onClick().AddListener([self, mode] {
                if (self.alive()) self->StartLookingForAMatch(mode);
            });
            arena->GameModeButtons[mode] = button;
            x += 450.0f;
        }
        arena->LocalMatchButton = Button("LocalMatch", content->gameObjectPtr(), {900.0f, 130.0f}, {0.0f, -250.0f},
                                         Color32(150, 200, 90, 255), "Play against the computer");
        arena->LocalMatchButton->onClick().AddListener(
            [] { LocalMatchPanel::PlayLocal(false, false, Models::MatchType::Warfare); });
    });
}

void Arena::StaticDataReady(std::shared_ptr<Callbacks<void>>) {
    if (HeaderSubtitle.alive()) _originalSubtitle = HeaderSubtitle->text();
    if (!ApiProxy::LobbyClient::IsCurrentlyInstanced()) return;
    vx::ObjectRef<Arena> self(this);
    _matchFound = vx::Delegate<void()>([self] {
        // The search is over: the scene's content leaves for the match that was found.
        if (self.alive()) self->_searchedMode = Models::MatchType::Invalid;
    });
    ApiProxy::LobbyClient::Singleton()->Matchmaking().MatchFound += _matchFound;
}

void Arena::StartLookingForAMatch(Models::MatchType mode) {
    for (auto& [other, button] : GameModeButtons)
        if (other != mode && button.alive()) button->gameObject()->SetActive(false);
    if (LocalMatchButton.alive()) LocalMatchButton->gameObject()->SetActive(false);
    _searchedMode = mode;
    vx::ObjectRef<Arena> self(this);
    const auto* row = std::ranges::find_if(kModes, [mode](const ModeRow& r) { return r.mode == mode; });
    if (HeaderSubtitle.alive() && row != std::end(kModes)) HeaderSubtitle->SetText(row->description);
    _cancelCallbacks = std::make_shared<Callbacks<void>>();
    _cancelCallbacks->AddFailureHandler([self](std::string message, std::exception_ptr) {
        Engine::Debug::LogWarning("The search for an opponent failed: " + message);
        if (self.alive()) self->ResetButtons();
    });
    try {
        ApiProxy::LobbyClient::Singleton()->Matchmaking().StartLookingForMatch(
            Models::Extensions::ExtensionMethods::GetMatchmakingType(mode, Models::OpponentType::RandomOnlineOpponent),
            _cancelCallbacks);
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(std::string("The search for an opponent could not start: ") + e.what());
        ResetButtons();
    }
}

void Arena::StopLookingForAMatch(VexlingsButton*) {
    vx::ObjectRef<Arena> self(this);
    _cancelCallbacks = std::make_shared<Callbacks<void>>();
    _cancelCallbacks->AddSuccessHandler([self] {
        if (self.alive()) self->ResetButtons();
    });
    ApiProxy::LobbyClient::Singleton()->Matchmaking().StopLookingForMatch(_cancelCallbacks);
}

void Arena::ResetButtons() {
    _searchedMode = Models::MatchType::Invalid;
    for (auto& [mode, button] : GameModeButtons)
        if (button.alive()) button->gameObject()->SetActive(true);
    if (LocalMatchButton.alive()) LocalMatchButton->gameObject()->SetActive(true);
    if (HeaderSubtitle.alive()) HeaderSubtitle->SetText(_originalSubtitle);
}

void Arena::BackClick() {
    if (ApiProxy::LobbyClient::IsCurrentlyInstanced() && ApiProxy::LobbyClient::Singleton()->Matchmaking().IsLookingForMatch()) {
        StopLookingForAMatch(nullptr);
        return;
    }
    BaseMenuScene::BackClick();
}

void Arena::OnDestroy() {
    if (_matchFound && ApiProxy::LobbyClient::IsCurrentlyInstanced())
        ApiProxy::LobbyClient::Singleton()->Matchmaking().MatchFound -= _matchFound;
    BaseMenuScene::OnDestroy();
}

void Arena::ReleaseReferences() {
    BaseMenuScene::ReleaseReferences();
    _matchFound = {};
    _cancelCallbacks.reset();
    GameModeButtons.clear();
    LocalMatchButton = {};
    HeaderSubtitle = {};
}

} // namespace Vexlings::Game::Menu
