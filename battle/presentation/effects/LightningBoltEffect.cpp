/*
 * Builds a jagged bolt once per play and then only changes its colours. Play checks its input,
 * Generate fills the list of pieces, Lay stretches a line and a glow renderer over each piece, and
 * Show sets their opacity for a moment of the bolt's life. Update calls Show until the total
 * duration is over, then hides the object. Renderers at one index in both lists belong to the
 * piece at that index, so Generate must run before Lay and Lay before Show.
 */
#include "battle/presentation/effects/LightningBoltEffect.h"

#include "base/errors/Exception.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Vexlings::Game::Battlefield {

namespace {

// In front of the battlefield, with the other effects.
constexpr float kDepth = -1.5f;
// The core is sorted over its glow, so the wide glow never covers the line.
constexpr int kLineOrder = 101;
constexpr int kGlowOrder = 100;

bool IsFinite(Engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A quarter turn that keeps the length, so Generate divides by the length to get a unit direction.
Engine::Vector2 Perpendicular(Engine::Vector2 v) { return Engine::Vector2(-v.y, v.x); }

Engine::Vector2 Rotated(Engine::Vector2 v, float degrees) {
    const float r = degrees * Engine::Mathf::Deg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return Engine::Vector2(v.x * c - v.y * s, v.x * s + v.y * c);
}

} // namespace

// Must add up the same phases as Show, or the bolt would be hidden too early or too late. The
// defaults give 0.0375 in, 0.175 lit and 0.0375 out: 0.25 seconds. A FadePercent above 0.5 leaves
// no lit phase, not a negative one.
float LightningBoltEffect::TotalDuration() const {
    const Parameters& p = _parameters;
    const float fade = p.LifeTime * p.FadePercent;
    const float lit = std::max(0.0f, p.LifeTime - 2.0f * fade) * p.FullyLitMultiplier;
    return p.Delay + fade * p.FadeInMultiplier + lit + fade * p.FadeOutMultiplier;
}

void LightningBoltEffect::Play(Engine::Vector3 position, Engine::Quaternion rotation, float intensity, Engine::Color color) {
    // Unrotated, an intensity of 0.5 ends the bolt 5 units below its position.
    const Engine::Vector3 end = position + rotation * Engine::Vector3(0.0f, -10.0f * intensity, 0.0f);
    Play(position, end, Parameters{}, color);
}

void LightningBoltEffect::Play(Engine::Vector3 start, Engine::Vector3 end, const Parameters& parameters, Engine::Color color) {
    if (parameters.Generations < 1 || parameters.Generations > MAX_GENERATIONS)
        throw vx::ArgumentException("A lightning bolt needs 1 to " + std::to_string(MAX_GENERATIONS) + " generations, not " +
                                    std::to_string(parameters.Generations));
    // Written as a negated comparison so that NaN is refused too.
    if (!(parameters.LifeTime > 0.0f) || !std::isfinite(parameters.LifeTime))
        throw vx::ArgumentException("A lightning bolt needs a positive life time");
    if (!IsFinite(start) || !IsFinite(end)) throw vx::ArgumentException("A lightning bolt needs finite end points");
    _parameters = parameters;
    // A negative delay would shorten TotalDuration and start the bolt partway through its life.
    _parameters.Delay = std::max(0.0f, parameters.Delay);
    _start = Engine::Vector2(start.x, start.y);
    _end = Engine::Vector2(end.x, end.y);
    _color = color;
    Generate(_parameters);
    gameObjectPtr()->SetActive(true);
    Lay(_parameters, color);
    _playedAt = CurrentTime();
    _playing = true;
    // Colours the pieces at once; reused renderers would otherwise keep the colours of an earlier
    // bolt until the next Update.
    Show(0.0f);
    // Reads TotalDuration, so the new parameters must already be stored.
    SetTimeToFinish();
}

// Starts with one straight piece and replaces each piece by two halves per generation, so 6
// generations make 64 trunk pieces. Trunk and forks are gathered apart and joined trunk first,
// which keeps the trunk in order at the front of the list.
void LightningBoltEffect::Generate(const Parameters& p) {
    _pieces.assign(1, Piece{_start, _end, p.TrunkWidth, 0.0f, false});
    const auto widthAt = [&p](float along) { return p.TrunkWidth * Engine::Mathf::Lerp(1.0f, p.EndWidthMultiplier, along); };
    for (int generation = 0; generation < p.Generations; ++generation) {
        std::vector<Piece> trunk;
        std::vector<Piece> forks;
        const std::size_t pieces = _pieces.size();
        std::size_t trunkPieces = 0;
        // The trunk's count, without forks, gives each half its share of the way.
        for (const Piece& piece : _pieces) trunkPieces += piece.fork ? 0 : 1;
        for (const Piece& piece : _pieces) {
            const Engine::Vector2 line = piece.to - piece.from;
            const float length = line.magnitude();
            const float chaos = piece.fork ? p.ChaosFactorForks : p.ChaosFactor;
            // The kick scales with the piece, so later generations add finer jags: length 4 with
            // chaos 0.2 moves the middle by up to 0.8 to either side. A piece of no length has no
            // direction and gets no kick, which avoids dividing by zero.
            const Engine::Vector2 kick = length > 0.0f ? Perpendicular(line) * (1.0f / length) * (Engine::Random::Range(-1.0f, 1.0f) * chaos * length)
                                                       : Engine::Vector2();
            const Engine::Vector2 middle = (piece.from + piece.to) * 0.5f + kick;
            auto& into = piece.fork ? forks : trunk;
            // Taken before the halves are added, so it is the first half's place in the new trunk.
            const std::size_t index = trunk.size();
            Piece first{piece.from, middle, piece.width, piece.along, piece.fork};
            Piece second{middle, piece.to, piece.width, piece.along, piece.fork};
            if (!piece.fork) {
                // Trunk pieces stay in order, each split at half its share of the way.
                const float share = 1.0f / static_cast<float>(trunkPieces * 2);
                // With 2 trunk pieces a share is 0.25: the second piece has index 2 and its halves
                // start at 0.5 and 0.75.
                first.along = static_cast<float>(index) * share;
                second.along = static_cast<float>(index + 1) * share;
                first.width = widthAt(first.along);
                second.width = widthAt(second.along);
            }
            into.push_back(first);
            into.push_back(second);
            // A fork leaves the trunk at the split point, turned aside, as long as the piece was.
            if (!piece.fork && pieces + forks.size() + trunk.size() < MAX_PIECES && Engine::Random::value() < p.Forkedness) {
                // Either side is equally likely.
                const float side = Engine::Random::value() < 0.5f ? -1.0f : 1.0f;
                const Engine::Vector2 direction = Rotated(line, side * Engine::Random::Range(20.0f, 45.0f));
                // The fork starts at half the trunk's width there and takes the second half's
                // place along the way, so a growing bolt does not show it before the trunk reaches
                // the split. Later splits pass both values on unchanged.
                forks.push_back(Piece{middle, middle + direction * Engine::Random::Range(0.5f, 1.0f), second.width * 0.5f, second.along, true});
            }
        }
        trunk.insert(trunk.end(), forks.begin(), forks.end());
        // The trunk has at most 128 pieces after 7 generations and stands first, so this cuts only
        // forks.
        if (trunk.size() > MAX_PIECES) trunk.resize(MAX_PIECES);
        _pieces = std::move(trunk);
    }
    _trunkPieces = static_cast<std::size_t>(std::count_if(_pieces.begin(), _pieces.end(), [](const Piece& piece) { return !piece.fork; }));
}

// Makes renderers up to the index on demand, so a bolt with no more pieces than an earlier one
// reuses what is there.
Engine::SpriteRenderer& LightningBoltEffect::Renderer(std::size_t index, bool glow) {
    auto& renderers = glow ? _glows : _lines;
    while (renderers.size() <= index) {
        // One white pixel serves all lines and glows; size comes from the transform and colour
        // from the renderer.
        if (!_sprite.alive()) {
            auto texture = vx::MakeObject<Engine::Texture2D>(1, 1);
            texture->SetPixels(std::vector<Engine::Color>{Engine::Color::white()});
            texture->Apply();
            _sprite = Engine::Sprite::Create(texture, Engine::Rect(0.0f, 0.0f, 1.0f, 1.0f), Engine::Vector2(0.5f, 0.5f), 1.0f);
        }
        auto object = Engine::SceneObject::Create(glow ? "Glow" : "Line", gameObjectPtr());
        auto renderer = object->AddComponent<Engine::SpriteRenderer>();
        renderer->SetSprite(_sprite);
        renderer->SetSortingOrder(glow ? kGlowOrder : kLineOrder);
        renderers.push_back(renderer);
    }
    return *renderers[index];
}

void LightningBoltEffect::Lay(const Parameters& p, Engine::Color color) {
    for (std::size_t i = 0; i < _pieces.size(); ++i) {
        const Piece& piece = _pieces[i];
        const Engine::Vector2 line = piece.to - piece.from;
        const Engine::Vector2 middle = (piece.from + piece.to) * 0.5f;
        // The sprite's length runs along its x axis, so a piece pointing straight down is turned
        // by -90 degrees.
        const auto rotation = Engine::Quaternion::Euler(0.0f, 0.0f, Engine::Mathf::Atan2(line.y, line.x) * Engine::Mathf::Rad2Deg);
        for (const bool glow : {false, true}) {
            Engine::SpriteRenderer& renderer = Renderer(i, glow);
            Engine::SceneObject& object = *renderer.gameObjectPtr();
            object.SetActive(true);
            object.transform().SetPositionAndRotation(Engine::Vector3(middle.x, middle.y, glow ? kDepth + 0.01f : kDepth), rotation);
            // The line is a little longer than its piece, so that the joints show no gaps.
            const float width = glow ? piece.width * p.GlowWidthMultiplier : piece.width;
            object.transform().SetLocalScale(Engine::Vector3(line.magnitude() + piece.width * 0.5f, width, 1.0f));
        }
    }
    // Leftovers of an earlier bolt with more pieces must be hidden here, because Show only reaches
    // renderers that have a piece.
    for (auto* renderers : {&_lines, &_glows})
        for (std::size_t i = _pieces.size(); i < renderers->size(); ++i)
            if ((*renderers)[i].alive()) (*renderers)[i]->gameObjectPtr()->SetActive(false);
    // Brighter than white only shows as more opaque.
    _color = Engine::Color(std::min(1.0f, color.r * p.Intensity), std::min(1.0f, color.g * p.Intensity),
                           std::min(1.0f, color.b * p.Intensity), color.a);
}

// With the default parameters the opacity climbs until 0.0375 seconds, stays at 1 until 0.2125 and
// falls to 0 at 0.25.
void LightningBoltEffect::Show(float t) {
    const Parameters& p = _parameters;
    const float fade = p.LifeTime * p.FadePercent;
    const float fadeIn = fade * p.FadeInMultiplier;
    const float lit = std::max(0.0f, p.LifeTime - 2.0f * fade) * p.FullyLitMultiplier;
    const float fadeOut = fade * p.FadeOutMultiplier;
    const float life = t - p.Delay;
    float opacity = 0.0f;
    // Past this test life is at least 0, so a fade of zero length fails its own test and is never
    // divided by.
    if (life < 0.0f) opacity = 0.0f;
    else if (life < fadeIn) opacity = life / fadeIn;
    else if (life < fadeIn + lit) opacity = 1.0f;
    else if (life < fadeIn + lit + fadeOut) opacity = 1.0f - (life - fadeIn - lit) / fadeOut;
    _opacity = opacity;
    // The share of the way the bolt has grown; pieces starting further along stay hidden. A
    // GrowthMultiplier of 2 with a fade-in of 0.0375 shows the first half at 0.0375 seconds and
    // everything at 0.075.
    const float grown = p.GrowthMultiplier > 0.0f && fadeIn > 0.0f ? life / (fadeIn * p.GrowthMultiplier) : 1.0f;
    // Capped because Intensity may exceed 1, as the default 1.3 does; lower values also make the
    // core more transparent.
    const float core = std::min(1.0f, p.Intensity) * opacity;
    // The renderer lists can be shorter than the pieces: ReleaseReferences empties them but keeps
    // the pieces.
    for (std::size_t i = 0; i < _pieces.size() && i < _lines.size() && i < _glows.size(); ++i) {
        const float shown = _pieces[i].along <= grown ? 1.0f : 0.0f;
        Engine::Color line = _color;
        line.a = _color.a * core * shown;
        Engine::Color glow = _color;
        glow.a = _color.a * p.GlowIntensity * opacity * shown;
        if (_lines[i].alive()) _lines[i]->SetColor(line);
        if (_glows[i].alive()) _glows[i]->SetColor(glow);
    }
}

void LightningBoltEffect::Update() {
    if (!_playing) return;
    const float t = CurrentTime() - _playedAt;
    // Measured on the same clock as SetTimeToFinish, so the bolt hides about when it becomes free
    // to be lent again.
    if (t >= TotalDuration()) {
        _playing = false;
        _opacity = 0.0f;
        gameObjectPtr()->SetActive(false);
        return;
    }
    Show(t);
}

// After this, Renderer makes a new sprite and new renderers for the next bolt.
void LightningBoltEffect::ReleaseReferences() {
    SpecialEffect::ReleaseReferences();
    _lines.clear();
    _glows.clear();
    _sprite = {};
}

} // namespace Vexlings::Game::Battlefield

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::LightningBoltEffect);
