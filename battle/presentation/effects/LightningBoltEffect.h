#pragma once
// A lightning bolt between two points: a jagged trunk made by splitting its line again and again with
// sideways kicks, forks thrown off on the way, each piece a stretched white sprite with a wide faint
// glow behind it; it fades in, stays lit and fades out over its life, then hides. The shape comes
// from the engine's random source. Looks only: nothing here may reach a simulated value.

#include "battle/presentation/effects/SpecialEffect.h"

#include "base/types/ObjectRef.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

#include <cstddef>
#include <vector>

namespace Engine {
class Sprite;
class SpriteRenderer;
} // namespace Engine

namespace Vexlings::Game::Battlefield {

class LightningBoltEffect final : public Engine::ComponentBase<LightningBoltEffect, SpecialEffect> {
public:
    struct Parameters {
        // Times the line is split: 2^Generations pieces of trunk.
        int Generations = 6;
        // Sideways kick of a split point, as a share of the piece's length, on the trunk and on forks.
        float ChaosFactor = 0.2f;
        float ChaosFactorForks = 0.02f;
        // Brightness of the core and of the glow.
        float Intensity = 1.3f;
        float GlowIntensity = 0.05f;
        // Width of the trunk where it starts; at its end, times EndWidthMultiplier; the glow is
        // GlowWidthMultiplier times wider than its line.
        float TrunkWidth = 0.5f;
        float EndWidthMultiplier = 1.0f;
        float GlowWidthMultiplier = 8.0f;
        // Chance of a fork at each split of the trunk.
        float Forkedness = 0.35f;
        // Share of the life time spent fading in and out, each scaled by its multiplier.
        float FadePercent = 0.15f;
        float FadeInMultiplier = 1.0f;
        float FullyLitMultiplier = 1.0f;
        float FadeOutMultiplier = 1.0f;
        // Above 0 the bolt grows from its start over that many fade-in times; 0 shows it whole.
        float GrowthMultiplier = 0.0f;
        // Seconds before it shows, then seconds it lives.
        float Delay = 0.0f;
        float LifeTime = 0.25f;

        friend bool operator==(const Parameters&, const Parameters&) = default;
    };

    static constexpr int MAX_GENERATIONS = 7;
    // Pieces of one bolt, trunk and forks; forks beyond it are left out.
    static constexpr std::size_t MAX_PIECES = 256;

    // Made by the effects' manager: a copy takes the bolt as it stands.
    template <class V>
    static void Fields(V& v) {
        SpecialEffect::Fields(v);
        v.Kept("Parameters", &LightningBoltEffect::_parameters);
        v.Kept("Start", &LightningBoltEffect::_start);
        v.Kept("End", &LightningBoltEffect::_end);
        v.Kept("Pieces", &LightningBoltEffect::_pieces);
        v.Kept("TrunkPieces", &LightningBoltEffect::_trunkPieces);
        v.Kept("Color", &LightningBoltEffect::_color);
        v.Kept("PlayedAt", &LightningBoltEffect::_playedAt);
        v.Kept("Opacity", &LightningBoltEffect::_opacity);
        v.Kept("Playing", &LightningBoltEffect::_playing);
        v.Asset("Sprite", &LightningBoltEffect::_sprite);
        v.KeptLink("Lines", &LightningBoltEffect::_lines);
        v.KeptLink("Glows", &LightningBoltEffect::_glows);
    }

    // Draws a new bolt from `start` to `end`. ArgumentException for generations outside 1 to
    // MAX_GENERATIONS, a life time that is not positive or a point that is not finite.
    void Play(Engine::Vector3 start, Engine::Vector3 end, const Parameters& parameters, Engine::Color color);
    // A bolt of the default look from `position`, ten units times the intensity along the rotated down.
    using Engine::ComponentBase<LightningBoltEffect, SpecialEffect>::Play;
    void Play(Engine::Vector3 position, Engine::Quaternion rotation, float intensity, Engine::Color color) override;

    float TotalDuration() const override;
    // Where the bolt shown last starts and ends, and how many pieces it has.
    Engine::Vector2 StartPoint() const noexcept { return _start; }
    Engine::Vector2 EndPoint() const noexcept { return _end; }
    std::size_t PieceCount() const noexcept { return _pieces.size(); }
    // The trunk's pieces run in order from the start to the end; forks follow.
    std::size_t TrunkPieceCount() const noexcept { return _trunkPieces; }
    // The opacity of the bolt's core now (0 before it shows and once it is over).
    float Opacity() const noexcept { return _opacity; }

    void Update() override;
    void ReleaseReferences() override;

private:
    struct Piece {
        Engine::Vector2 from;
        Engine::Vector2 to;
        float width = 0.0f;
        // Share of the trunk's way at which the piece (or the fork it belongs to) starts.
        float along = 0.0f;
        bool fork = false;
    };

    void Generate(const Parameters& parameters);
    void Lay(const Parameters& parameters, Engine::Color color);
    // Sets the opacity of every piece for `t` seconds after the play.
    void Show(float t);
    Engine::SpriteRenderer& Renderer(std::size_t index, bool glow);

    Parameters _parameters;
    Engine::Vector2 _start;
    Engine::Vector2 _end;
    std::vector<Piece> _pieces;
    std::size_t _trunkPieces = 0;
    Engine::Color _color = Engine::Color::white();
    float _playedAt = 0.0f;
    float _opacity = 0.0f;
    bool _playing = false;
    vx::ObjectRef<Engine::Sprite> _sprite;
    // Made the first time a bolt needs them and kept for the next bolts; unused ones are hidden.
    std::vector<vx::ObjectRef<Engine::SpriteRenderer>> _lines;
    std::vector<vx::ObjectRef<Engine::SpriteRenderer>> _glows;
};

} // namespace Vexlings::Game::Battlefield
