#pragma once
// The common row of a match played with an opponent (a running or a finished one): the opponent's
// banner, name and a status light that follows the opponent's presence live; the online bot is
// shown with the profile the lobby made up for that match.

#include "menus/players/PlayerBannerControl.h"
#include "models/extensions/ModelsExtensions.h"
#include "models/player/Player.h"
#include "models/player/PlayerStatusUpdate.h"
#include "ui/toolkit/controls/ListItemControl.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "ui/toolkit/selection/SelectionInterfaces.h"

#include "base/types/Event.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

#include <memory>

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

template <class T>
class MatchControl : public ListItemControl<T>, public IEventLinkedEntityMappedControl<T> {
public:
    // The name's left margin beside a shown light.
    static constexpr float kLedMargin = 56.0f;

    vx::ObjectRef<Engine::RichText> _name;
    vx::ObjectRef<Engine::Image> _ledImage;
    vx::ObjectRef<PlayerBannerControl> _banner;

    template <class V>
    static void Fields(V& v) {
        ListItemControl<T>::Fields(v);
        v.Link("Name", &MatchControl::_name);
        v.Link("LedImage", &MatchControl::_ledImage);
        v.Link("Banner", &MatchControl::_banner);
    }

    virtual bool ShouldLedBeVisible() const = 0;
    virtual Engine::Color LedColor() const {
        const auto& match = this->RelatedEntity();
        return match && match->Opponent() ? GuiExtensions::GetStatusColor(*match->Opponent()) : Engine::Color::white();
    }

    void RegisterEntity(const std::shared_ptr<T>& match) override {
        if (!match || !match->Opponent() || match->Opponent() == _listenedPlayer) return;
        StopListening();
        auto* self = this;
        vx::ObjectRef<Engine::Component> alive(this);
        _statusHandler = decltype(_statusHandler)::FromCallable(
            "MatchControl.PlayerStatusChanged",
            [self, alive](std::shared_ptr<Models::Player>, std::shared_ptr<const Models::PlayerStatusUpdate>) {
                if (alive.alive()) self->UpdateLed();
            },
            alive);
        _listenedPlayer = match->Opponent();
        _listenedPlayer->PlayerStatusChanged += _statusHandler;
    }
    void DeregisterEntity(const std::shared_ptr<T>& match) override {
        if (match && match->Opponent() == _listenedPlayer) StopListening();
    }
    // The light: the name sits at the left edge unless a shown light pushes it along.
    void UpdateLed() {
        if (_name.alive()) SetNameMargin(0.0f);
        const auto& match = this->RelatedEntity();
        if (!_ledImage.alive() || !match || !match->Opponent()) return;
        const bool shown = ShouldLedBeVisible();
        LedContainer()->SetActive(shown);
        if (!shown) return;
        const bool offline = match->Opponent()->Status() == PlayerStatus::Offline;
        _ledImage->SetEnabled(!offline);
        if (!offline) GuiExtensions::SetColorShader(_ledImage.get(), ColorShader::Hsv, LedColor());
        SetNameMargin(kLedMargin);
    }
    void ReleaseReferences() override {
        ListItemControl<T>::ReleaseReferences();
        StopListening();
    }

protected:
    // The online bot of a newly bound match is replaced first by the profile the lobby made up for
    // that streak, so that binding the same match again still refreshes the row.
    bool SkipEntityReassignment(const std::shared_ptr<T>& newEntity) const override {
        if (newEntity && newEntity->Opponent() && newEntity->Opponent()->IsOnlineBot())
            newEntity->SetOpponent(Utils::ModelsExtensions::GetCustomizedBotIfNeeded(newEntity->Opponent(),
                                                                                     newEntity->StartingMatchId(), true));
        return ListItemControl<T>::SkipEntityReassignment(newEntity);
    }
    void PerformAdditionalMappings() override {
        ListItemControl<T>::PerformAdditionalMappings();
        const auto& match = this->RelatedEntity();
        if (!match || !match->Opponent()) return;
        if (_name.alive()) _name->SetText(match->Opponent()->Name().value_or(""));
        UpdateLed();
        // A banner whose art is missing from the data costs the row its banner only.
        if (_banner.alive()) {
            try {
                _banner->SetRelatedEntity(match->Opponent());
            } catch (...) {
                Engine::Debug::LogException(std::current_exception());
            }
        }
    }
    void HandleOnDestroy() override { StopListening(); }

private:
    void SetNameMargin(float left) {
        Engine::Vector4 margin = _name->margin();
        margin.x = left;
        _name->SetMargin(margin);
    }
    Engine::SceneObject* LedContainer() const {
        Engine::Transform* parent = _ledImage->gameObject()->transform().parent();
        return parent != nullptr ? &parent->gameObject() : _ledImage->gameObjectPtr();
    }
    void StopListening() {
        if (_listenedPlayer) _listenedPlayer->PlayerStatusChanged -= _statusHandler;
        _listenedPlayer = nullptr;
        _statusHandler = {};
    }

    typename vx::Event<std::shared_ptr<Models::Player>, std::shared_ptr<const Models::PlayerStatusUpdate>>::Handler _statusHandler;
    std::shared_ptr<Models::Player> _listenedPlayer;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
