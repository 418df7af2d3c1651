// The colour-shader family of GuiExtensions: the shared material cache, recolouring images and
// object trees, and HSV pulses and transitions.

#include "ui/toolkit/extensions/GuiExtensions.h"
#include "assets/looks/ColorShader.h"

#include "assets/ResourceManager.h"
#include "models/player/Player.h"
#include "utils/graphics/ColorExtensions.h"
#include "utils/graphics/HsbColor.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiMaterial.h"

#include <array>
#include <cmath>

namespace Vexlings::Game::Battlefield::GUI {

namespace {

using AssetsDatabase::ResourceManager;

// Covers both a null pointer and an object the engine has already destroyed.
bool Missing(const vx::Object* o) { return vx::IsNullOrFakeNull(o); }

// Colours compare by exact equality of their four channels.
using ColorKey = std::array<float, 4>;
// Nothing is rounded, so two colours that differ only in the last bit of a channel get separate
// materials.
ColorKey KeyOf(Engine::Color c) { return {c.r, c.g, c.b, c.a}; }

// Target kind (interface or sprite), then shader, then colour; inner maps made on first use. The
// materials live for the process: every image of one colour shares one material, so the interface
// batches them and no material is made per image.
using MaterialsCache = std::map<bool, std::map<ColorShader, std::map<ColorKey, vx::ObjectRef<Engine::UiMaterial>>>>;
MaterialsCache& Cache() {
    static MaterialsCache cache;
    return cache;
}

// Used for material names only. Rounding to three decimals can give two close colours the same
// text, which doesn't matter to the cache since it keys on the exact channels.
std::string ColorText(Engine::Color c) { return vx::Format("RGBA({0:F3}, {1:F3}, {2:F3}, {3:F3})", c.r, c.g, c.b, c.a); }

const GuiExtensions::ShaderBaseMaterials& UiBases() { return ResourceManager::Singleton()->UiColorShaderMaterials; }
const GuiExtensions::ShaderBaseMaterials& SpriteBases() { return ResourceManager::Singleton()->SpriteColorShaderMaterials; }

const vx::ObjectRef<Engine::UiMaterial>& BaseOf(const GuiExtensions::ShaderBaseMaterials& bases, ColorShader shader) {
    return ResourceManager::Lookup(bases, shader);
}

// A dead material gives an empty name, which callers must not treat as a match.
std::string ShaderName(const vx::ObjectRef<Engine::UiMaterial>& material) {
    return material.alive() ? material->shader : std::string();
}

// Makes the material's HSV values follow `values` (used by every step of a pulse or a transition).
void WriteHsv(const vx::ObjectRef<Engine::UiMaterial>& material, Engine::Vector3 values) {
    if (material.alive()) GuiExtensions::SetHsvShaderValues(material.get(), values);
}

} // namespace

// Returns the shared material of a colour, making it on first use. The base materials are not part
// of the cache key, so callers must pass the same set for the same isUi value; otherwise whichever
// came first decides the look. The result is shared: changing it changes everything that shows it,
// so animations work on copies.
vx::ObjectRef<Engine::UiMaterial> GuiExtensions::GetMaterial(Engine::Color color, ColorShader shaderType, bool isUi,
                                                             const ShaderBaseMaterials& baseMaterial) {
    // Tested before the cache is touched, so an unsupported shader leaves no empty entries behind.
    if (shaderType != ColorShader::Hsv && shaderType != ColorShader::Tint && shaderType != ColorShader::TintPremultiplied)
        throw vx::NotSupportedException(vx::Format("The value '{0}' of ColorShader is not supported", shaderType));
    // References into a std::map stay valid when other entries are added, so the slot can still be
    // filled at the end.
    auto& slot = Cache()[isUi][shaderType][KeyOf(color)];
    // A cached material that has since been destroyed fails this test and is made anew in the same
    // slot.
    if (slot.alive()) return slot;
    // Works on a copy, because the base serves as the pattern for other colours too. Without a
    // live base a new material is created instead.
    const auto& base = BaseOf(baseMaterial, shaderType);
    auto material = base.alive() ? base->Copy({}) : Engine::UiMaterial::Create({});
    if (shaderType == ColorShader::Hsv) {
        SetHsvShaderValues(material.get(), ToHsv(Utils::HsbColor::FromColor(color)));
        // The three HSV values carry no alpha, so it goes into a white tint: alpha 0.5 gives (1,
        // 1, 1, 0.5), which leaves the hue alone.
        if (color.a < 1.0f) material->tint = Engine::Color(1.0f, 1.0f, 1.0f, color.a);
    } else {
        material->tint = color;
    }
    material->name = vx::Format("{0}_{1}", shaderType, ColorText(color));
    slot = material;
    return material;
}

void GuiExtensions::SetColorShader(Engine::Image* image, ColorShader shader, Engine::Color color) {
    if (Missing(image)) return;
    image->SetMaterial(GetMaterial(color, shader, true, UiBases()));
}

// Looks the material up once and hands the same one to each live image. An empty list returns
// first, so no material is made for nothing.
void GuiExtensions::SetColorShaderTo(Engine::Color color, ColorShader shader,
                                     const std::vector<vx::ObjectRef<Engine::Image>>& images) {
    if (images.empty()) return;
    const auto material = GetMaterial(color, shader, true, UiBases());
    for (const auto& image : images)
        if (image.alive()) image->SetMaterial(material);
}

// Sprites go through the cache with isUi false and their own bases, so they don't share materials
// with images of the same colour.
void GuiExtensions::SetColorShader(Engine::SpriteRenderer* sprite, ColorShader shader, Engine::Color color) {
    if (Missing(sprite)) return;
    sprite->SetSharedMaterial(GetMaterial(color, shader, false, SpriteBases()));
}

void GuiExtensions::SetColorShaderTo(Engine::Color color, ColorShader shader,
                                     const std::vector<vx::ObjectRef<Engine::SpriteRenderer>>& sprites) {
    if (sprites.empty()) return;
    const auto material = GetMaterial(color, shader, false, SpriteBases());
    for (const auto& sprite : sprites)
        if (sprite.alive()) sprite->SetSharedMaterial(material);
}

// An empty reference takes the assigned material off the image again; the cached material itself
// is untouched.
void GuiExtensions::SetDefaultShader(const std::vector<vx::ObjectRef<Engine::Image>>& images) {
    for (const auto& image : images)
        if (image.alive()) image->SetMaterial({});
}

// Turns the single exception into a list for the overload below. A dead or absent one gives an
// empty list, so then no image is spared on account of its material.
void GuiExtensions::SetUiMaterial(Engine::SceneObject* object, const vx::ObjectRef<Engine::UiMaterial>& material,
                                  const std::string& exceptFor, const vx::ObjectRef<Engine::UiMaterial>& exceptForMaterial) {
    std::vector<vx::ObjectRef<Engine::UiMaterial>> excluded;
    if (exceptForMaterial.alive()) excluded.push_back(exceptForMaterial);
    SetUiMaterial(object, material, exceptFor, excluded);
}

// Replaces the material on the images of an object tree, except those spared by name or by their
// current shader. Both tests look for a substring: exceptFor "Icon" also spares "IconFrame", and a
// shader whose name contains an excluded one is kept as well. A missing object is logged, not
// thrown.
void GuiExtensions::SetUiMaterial(Engine::SceneObject* object, const vx::ObjectRef<Engine::UiMaterial>& material,
                                  const std::string& exceptFor,
                                  const std::vector<vx::ObjectRef<Engine::UiMaterial>>& exceptForMaterials) {
    if (Missing(object)) {
        Engine::Debug::LogException(std::make_exception_ptr(
            vx::Exception("Cannot apply specified Material, since provided gameObject is null")));
        return;
    }
    for (const auto& image : object->GetComponentsInChildren<Engine::Image>(true)) {
        if (!exceptFor.empty() && image->gameObject()->name().find(exceptFor) != std::string::npos) continue;
        const std::string current = ShaderName(image->material());
        bool keep = false;
        for (const auto& excluded : exceptForMaterials) {
            const std::string shader = ShaderName(excluded);
            // An empty name is found in every string, so without the first test one dead entry in
            // the list would spare all images.
            if (!shader.empty() && current.find(shader) != std::string::npos) keep = true;
        }
        if (!keep) image->SetMaterial(material);
    }
}

// The HSV shader subtracts its hue shift from the art's hue, where the engine's colour transform
// adds its own: the shift is handed over mirrored, so that red art at half brightness shown with the
// values of a colour draws that colour.
void GuiExtensions::SetHsvShaderValues(Engine::UiMaterial* material, Engine::Vector3 hsv) {
    if (Missing(material)) return;
    material->hsv.hueShift = 360.0f - hsv.x;
    material->hsv.saturation = hsv.y;
    material->hsv.value = hsv.z;
}

// The exact inverse of SetHsvShaderValues, since 360 - (360 - x) is x again. The tweens rely on
// this: they read their start through here and write each step back through the setter.
Engine::Vector3 GuiExtensions::GetHsvShaderValues(const Engine::UiMaterial& material) {
    return {360.0f - material.hsv.hueShift, material.hsv.saturation, material.hsv.value};
}

// Mirrors the hue and doubles the brightness. Hue 120 with brightness 0.5 gives x = 240 and z = 1;
// SetHsvShaderValues mirrors x back, so the stored shift is 120. The doubling makes up for art
// drawn at half brightness.
Engine::Vector3 GuiExtensions::ToHsv(const Utils::HsbColor& hsb) { return {360.0f - hsb.h, hsb.s, 2.0f * hsb.b}; }

GuiExtensions::TweenRef GuiExtensions::PulseHsvColor(Engine::Image* graphic, Engine::Color color, float time, int loopCount) {
    return PulseHsvColor(graphic, Utils::HsbColor::FromColor(color), time, loopCount);
}

// Swings an image from its present HSV values to the given colour and back, on a private copy of
// its material. The image must already show a material with the HSV shader; otherwise an error is
// logged and the image stays as it is.
GuiExtensions::TweenRef GuiExtensions::PulseHsvColor(Engine::Image* graphic, const Utils::HsbColor& hsbColor, float time, int loopCount) {
    const auto& hsvBase = BaseOf(UiBases(), ColorShader::Hsv);
    const vx::ObjectRef<Engine::UiMaterial> current = Missing(graphic) ? vx::ObjectRef<Engine::UiMaterial>() : graphic->material();
    // The order matters: the shader comparison dereferences both materials, so their liveness is
    // tested first. Passing this check also proves that the image exists, since a missing one
    // leaves `current` empty.
    if (!current.alive() || !hsvBase.alive() || current->shader != hsvBase->shader) {
        Engine::Debug::LogError("Cannot call PulseHsvColor on a non-HSV material (" +
                                (current.alive() ? current->name : std::string("none")) + " - " + ShaderName(current) + ")");
        // A tween that ends at once, so that the caller still has something to chain.
        return Engine::Tweens::DelayedCall(0.0f, [] {}, Engine::TweenClock::Game);
    }
    vx::ObjectRef<Engine::Image> image(graphic);
    // The current material may be the cached one shared by other images; pulsing it directly would
    // make them all pulse.
    auto copy = current->Copy(current->name);
    image->SetMaterial(copy);
    // At least one loop, which also keeps the division below away from zero.
    const int loops = std::max(loopCount, 1);
    auto tween = Engine::Tweens::To<Engine::Vector3>([copy] { return GetHsvShaderValues(*copy); },
                                                     [copy](Engine::Vector3 v) { WriteHsv(copy, v); },
                                                     ToHsv(hsbColor), time / static_cast<float>(loops), image);
    // One loop is a leg out and a leg back, hence the factor two. With time 1 and two loops a leg
    // takes 0.5 seconds and four legs take 2. The even count ends the tween on the starting
    // values.
    tween->SetLoops(2 * loops, Engine::LoopType::Yoyo).SetEase(Engine::Ease::Linear).SetClock(Engine::TweenClock::Game);
    // Gives the image its former material back. The colours agree at that moment, so the exchange
    // isn't visible.
    tween->OnComplete([image, current] {
        if (image.alive()) image->SetMaterial(current);
    });
    return tween;
}

// Fades one image between two colours on a private material and then hands it the cached material
// of the destination colour. Whatever material the image had before is replaced and not restored.
// The HSV values run linearly: from hue 30 to hue 90, x goes from 330 to 270 and passes hue 60
// halfway.
void GuiExtensions::SetHsvColorOverTime(Engine::Image* image, Engine::Color startingColor, Engine::Color destinationColor,
                                        float fadeTime) {
    if (Missing(image)) return;
    vx::ObjectRef<Engine::Image> target(image);
    const auto& hsvBase = BaseOf(UiBases(), ColorShader::Hsv);
    auto copy = hsvBase.alive() ? hsvBase->Copy({}) : Engine::UiMaterial::Create({});
    copy->name = vx::Format("HSV_Transition_{0}_{1}", ColorText(startingColor), ColorText(destinationColor));
    const auto from = ToHsv(Utils::HsbColor::FromColor(startingColor));
    // Written before the image receives the copy, so it shows the starting colour even before the
    // tween's first step.
    WriteHsv(copy, from);
    image->SetMaterial(copy);
    auto tween = Engine::Tweens::To<Engine::Vector3>([copy] { return GetHsvShaderValues(*copy); },
                                                     [copy](Engine::Vector3 v) { WriteHsv(copy, v); },
                                                     ToHsv(Utils::HsbColor::FromColor(destinationColor)), fadeTime, target);
    tween->From(from);
    tween->SetEase(Engine::Ease::Linear).SetClock(Engine::TweenClock::Game);
    tween->OnComplete([target, copy, destinationColor] {
        // The image must leave the copy before the copy is destroyed on the next line, or it would
        // be left holding a dead material.
        if (target.alive()) SetColorShader(target.get(), ColorShader::Hsv, destinationColor);
        copy->DestroyNow();
    });
}

// Same fade for a group: the images share one copy and one tween, so they change in step and each
// step writes a single material.
void GuiExtensions::SetHsvColorOverTime(const std::vector<vx::ObjectRef<Engine::Image>>& images, Engine::Color startingColor,
                                        Engine::Color destinationColor, float fadeTime) {
    if (images.empty()) return;
    const auto& hsvBase = BaseOf(UiBases(), ColorShader::Hsv);
    auto copy = hsvBase.alive() ? hsvBase->Copy({}) : Engine::UiMaterial::Create({});
    copy->name = vx::Format("HSV_Transition_{0}_{1}", ColorText(startingColor), ColorText(destinationColor));
    const auto from = ToHsv(Utils::HsbColor::FromColor(startingColor));
    WriteHsv(copy, from);
    for (const auto& image : images)
        if (image.alive()) image->SetMaterial(copy);
    // The tween is tied to the first image's object. If that image is already gone the owner stays
    // empty, and the remaining images still fade.
    vx::ObjectRef<vx::Object> owner;
    if (images.front().alive()) owner = vx::ObjectRef<vx::Object>(images.front()->gameObject().get());
    auto tween = Engine::Tweens::To<Engine::Vector3>([copy] { return GetHsvShaderValues(*copy); },
                                                     [copy](Engine::Vector3 v) { WriteHsv(copy, v); },
                                                     ToHsv(Utils::HsbColor::FromColor(destinationColor)), fadeTime, owner);
    tween->From(from);
    tween->SetEase(Engine::Ease::Linear).SetClock(Engine::TweenClock::Game);
    // Captures the image list by value because the caller's vector may be gone by then. Images
    // destroyed during the fade are skipped.
    tween->OnComplete([images, copy, destinationColor] {
        const auto shared = GetMaterial(destinationColor, ColorShader::Hsv, true, UiBases());
        for (const auto& image : images)
            if (image.alive()) image->SetMaterial(shared);
        copy->DestroyNow();
    });
}

// Builds one gradient from the player's two colours and gives it to each live particle system. Its
// stops alternate: secondary at 0, main at 0.4, a more saturated secondary at 0.7 and an adjusted
// main at 0.8. Fixed mode keeps these as separate bands instead of blending between them.
void GuiExtensions::SetParticleEffectColors(const Models::Player& player,
                                            const std::vector<vx::ObjectRef<Engine::ParticleSystem>>& particles) {
    const Engine::Color main = Utils::ExtensionMethods::ToColor(player.MainColor);
    const Engine::Color secondary = Utils::ExtensionMethods::ToColor(player.SecondaryColor);
    const Engine::Gradient gradient({{secondary, 0.0f},
                                     {main, 0.4f},
                                     {Utils::ExtensionMethods::AddSaturation(secondary, 0.3f), 0.7f},
                                     {Utils::ExtensionMethods::AddBrightness(main, -2.0f), 0.8f}},
                                    {}, Engine::GradientMode::Fixed);
    for (const auto& system : particles)
        if (system.alive()) system->main().startColor = Engine::MinMaxGradient::RandomFrom(gradient);
}

} // namespace Vexlings::Game::Battlefield::GUI
