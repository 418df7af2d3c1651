/*
 * Composes a mission's icon from layered parts, photographs it with a camera and keeps the result
 * as a sprite per mission id. Awake gathers the parts and their priority order;
 * AssignMissionSprite then serves the cached sprite or switches the object on, dresses the parts,
 * renders, crops and caches. The cached sprites and their textures belong to the renderer, which
 * destroys them when their mission is replaced or a clean-up finds it no longer active. The object
 * is switched off again after each composition.
 */
#include "assets/looks/MissionIconRenderer.h"

#include "assets/ResourceManager.h"
#include "assets/looks/MissionsResources.h"
#include "backend/AuthenticationManager.h"
#include "models/missions/Mission.h"
#include "models/missions/MissionConditionAssignment.h"
#include "models/player/PlayerFull.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiMaterial.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <exception>

namespace Vexlings::Game::Menu {

using Models::MissionCondition;

namespace {

// Adding and removing both build their handler here, so both name the same object, method and
// label.
decltype(ApiProxy::AuthenticationManager::ActiveMissionReplaced)::Handler MissionReplacedHandler(MissionIconRenderer* renderer) {
    return decltype(ApiProxy::AuthenticationManager::ActiveMissionReplaced)::Handler::Bind(
        renderer, &MissionIconRenderer::HandleActiveMissionReplaced, "MissionIconRenderer.HandleActiveMissionReplaced");
}

} // namespace

void MissionIconRenderer::Awake() {
    // Far above every game view, so no other camera ever sees the icon being composed.
    Engine::Vector3 position = transform().position();
    position.y = 10000.0f;
    transform().SetPosition(position);
    // Fixes the size in pixels of every icon texture made later.
    if (IconRoot.alive()) _iconSize = IconRoot->rect().size();
    _imagesToRecolor = gameObject()->GetComponentsInChildren<Engine::Image>(true);
    // From the last part in the hierarchy to the first, after the combined race and special move.
    auto parts = gameObject()->GetComponentsInChildren<MissionIconComponent>(true);
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
        const MissionCondition conditions = (*part)->Conditions();
        // Parts with the same condition set share one key, so the one met last, nearest the start
        // of the hierarchy, is used.
        _iconComponents[conditions] = *part;
        // A set already listed keeps its place, so each set is tried once per icon.
        if (std::find(_prioritySortedComponents.begin(), _prioritySortedComponents.end(), conditions) ==
            _prioritySortedComponents.end())
            _prioritySortedComponents.push_back(conditions);
    }
    ApiProxy::AuthenticationManager::ActiveMissionReplaced.Add(MissionReplacedHandler(this));
    // Comes last, after the parts and images have been gathered.
    gameObject()->SetActive(false);
}

void MissionIconRenderer::OnDestroy() { ApiProxy::AuthenticationManager::ActiveMissionReplaced.Remove(MissionReplacedHandler(this)); }

void MissionIconRenderer::HandleActiveMissionReplaced(std::shared_ptr<Models::Mission> oldMission,
                                                      std::shared_ptr<Models::Mission> /*newMission*/) {
    // The cache is keyed by mission id, so only the old mission's icon has to go.
    if (oldMission != nullptr) InvalidateIcon(oldMission->Id());
}

void MissionIconRenderer::AssignMissionSprite(const std::shared_ptr<const Models::Mission>& mission,
                                              const vx::ObjectRef<Engine::Image>& image) {
    if (IsDestroyed() || !image.alive() || mission == nullptr) return;
    // An entry whose sprite has died counts as missing; the new sprite overwrites it below.
    if (const auto cached = _missionSprites.find(mission->Id()); cached != _missionSprites.end() && cached->second.alive()) {
        image->SetSprite(cached->second);
        return;
    }
    vx::ObjectRef<Engine::RenderTexture> target;
    std::exception_ptr failure;
    try {
        gameObject()->SetActive(true);
        int missionIndex = -1;
        // The parts must be dressed before the camera renders them. The index comes back as the
        // mission's place among the player's active ones, or -1.
        ApplyMissionAppearance(mission, missionIndex);
        if (!IconCamera.alive()) throw vx::InvalidOperationException("The mission icon renderer has no camera");
        target = vx::MakeObject<Engine::RenderTexture>(Engine::Screen::width(), Engine::Screen::height());
        IconCamera->SetTargetTexture(target);
        const int width = static_cast<int>(_iconSize.x), height = static_cast<int>(_iconSize.y);
        auto texture = vx::MakeObject<Engine::Texture2D>(width, height);
        Engine::RenderCameraToTexture(*IconCamera, *target);
        // Cuts the icon out of the middle of the screen-sized picture. A 256 x 256 icon on a 1920
        // x 1080 screen is read from x (1920 - 256) / 2 = 832 and y (1080 - 256) / 2 = 412.
        Engine::ReadPixels(*target,
                           Engine::Rect(static_cast<float>((target->width() - width) / 2),
                                        static_cast<float>((target->height() - height) / 2), static_cast<float>(width),
                                        static_cast<float>(height)),
                           *texture, 0, 0);
        // The texture holds its own copy of the pixels, so the sprite outlives the render texture;
        // the pivot is the centre.
        auto sprite = Engine::Sprite::Create(texture, Engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)),
                                             {0.5f, 0.5f});
        // The first active mission gives "MissionIcon1"; one that is not active has index -1 and
        // gives "MissionIcon0".
        sprite->name = vx::Format("MissionIcon{0}", missionIndex + 1);
        image->SetSprite(sprite);
        // Reached only when composing succeeded; an earlier exception stores nothing, so the next
        // request composes again.
        _missionSprites[mission->Id()] = sprite;
        DestroyUnusedSprites();
    } catch (...) {
        // Held back so that the clean-up below runs on both paths, then rethrown to the caller.
        failure = std::current_exception();
    }
    // Also after an error: no render texture stays held and the renderer goes dark again.
    if (IconCamera.alive()) IconCamera->SetTargetTexture({});
    if (target.alive()) target->DestroyNow();
    if (!IsDestroyed()) gameObject()->SetActive(false);
    if (failure) std::rethrow_exception(failure);
}

// Sets up the scene for one icon in three steps: the reference mark for the mission's slot, the
// parts with their background, and the tint. It renders nothing itself.
void MissionIconRenderer::ApplyMissionAppearance(const std::shared_ptr<const Models::Mission>& mission, int& missionIndex) {
    missionIndex = -1;
    if (const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer()) {
        const auto& active = player->ActiveMissions;
        // The id alone does not identify a mission here; the dynamic type must match too.
        for (std::size_t i = 0; i < active.size(); ++i)
            if (active[i] != nullptr && active[i]->Id() == mission->Id() && typeid(*active[i]) == typeid(*mission)) {
                missionIndex = static_cast<int>(i);
                break;
            }
    }
    const auto* manager = AssetsDatabase::ResourceManager::Singleton();
    const MissionsResources* resources = manager != nullptr ? manager->MissionsResources.get() : nullptr;
    // An unassigned mission is logged but still composed, with the reference mark left as it was.
    if (missionIndex < 0) {
        Engine::Debug::LogError(
            vx::Format("Provided mission ({0}) is not one of the currently assigned to the player", mission->Id()));
    } else if (MissionReference.alive() && resources != nullptr &&
               static_cast<std::size_t>(missionIndex) < resources->MissionReferenceIcons.size()) {
        MissionReference->SetSprite(resources->MissionReferenceIcons[static_cast<std::size_t>(missionIndex)]);
        MissionReference->gameObject()->SetActive(true);
    }

    // Conditions no shown part has claimed yet; it shrinks as the loop goes down the priority
    // order.
    MissionCondition remaining = mission->Type;
    bool backgroundSet = false;
    for (const MissionCondition conditions : _prioritySortedComponents) {
        const auto found = _iconComponents.find(conditions);
        if (found == _iconComponents.end() || !found->second.alive()) continue;
        MissionIconComponent& part = *found->second;
        // For a mission of Race and SpecialMove, the combined part comes first and clears both
        // bits, so the single race and special-move parts after it find nothing left and are
        // hidden.
        if (vx::HasFlag(remaining, conditions)) {
            part.gameObject()->SetActive(true);
            part.Show(mission);
            // The first shown part with a live background sprite wins. Show has already run, which
            // matters for a part that reads its background from an image it has just refreshed.
            if (!backgroundSet && Background.alive())
                if (const auto* provider = dynamic_cast<const IMissionIconBackgroundProvider*>(&part)) {
                    if (auto sprite = provider->GetBackground(); sprite.alive()) {
                        Background->SetSprite(std::move(sprite));
                        Background->gameObject()->SetActive(true);
                        backgroundSet = true;
                    }
                }
            if (part.ReplacesLowerPriorityElements())
                remaining = static_cast<MissionCondition>(vx::ToUnderlying(remaining) & ~vx::ToUnderlying(conditions));
        } else if (!Background.alive() || part.gameObjectPtr() != Background->gameObjectPtr()) {
            // Skipped for a part on the background's own object, since hiding it would also switch
            // off a background chosen by an earlier part.
            part.gameObject()->SetActive(false);
        }
    }

    // The whole icon in the colour of its kind; the border keeps its own shading under a plain tint.
    if (resources == nullptr) return;
    const Engine::Color color = mission->IsDaily() ? resources->DailyColor : resources->WeeklyColor;
    const auto tintPremultiplied = TintMaterial(color, Battlefield::GUI::ColorShader::TintPremultiplied);
    // The border is left out here because it gets the other shader's material below.
    for (const auto& image : _imagesToRecolor)
        if (image.alive() && image != Border) image->SetMaterial(tintPremultiplied);
    if (Border.alive()) Border->SetMaterial(TintMaterial(color, Battlefield::GUI::ColorShader::Tint));
}

// Keeps one material per shader. A request in the same colour reuses it; a different colour
// replaces the entry, so switching between daily and weekly icons makes a new material each time.
vx::ObjectRef<Engine::UiMaterial> MissionIconRenderer::TintMaterial(Engine::Color color, Battlefield::GUI::ColorShader shader) {
    // A reference into the map: the assignment below updates the cache, and a first request
    // creates an empty entry.
    auto& cached = _tintMaterials[shader];
    if (cached.alive() && cached->tint == color) return cached;
    vx::ObjectRef<Engine::UiMaterial> base;
    if (const auto* manager = AssetsDatabase::ResourceManager::Singleton()) {
        if (const auto found = manager->UiColorShaderMaterials.find(shader); found != manager->UiColorShaderMaterials.end())
            base = found->second;
    }
    const std::string name = vx::Format("MissionIcon_{0}", shader);
    // The tint is set on a copy, so the shared base material keeps its own colour. Without a base
    // a plain new material is used.
    cached = base.alive() ? base->Copy(name) : Engine::UiMaterial::Create(name);
    cached->tint = color;
    return cached;
}

void MissionIconRenderer::DestroyUnusedSprites() {
    // Small caches are left alone, so icons of finished missions can stay until the threshold is
    // reached.
    if (_missionSprites.size() < kCleanUpThreshold) return;
    const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    for (auto entry = _missionSprites.begin(); entry != _missionSprites.end();) {
        // Matches by id alone; with no logged-in player no mission counts as active.
        const bool active = player != nullptr &&
                            std::any_of(player->ActiveMissions.begin(), player->ActiveMissions.end(),
                                        [&](const auto& mission) { return mission != nullptr && mission->Id() == entry->first; });
        if (active) {
            ++entry;
            continue;
        }
        DestroyIcon(entry->second);
        Engine::Debug::Log(vx::Format("Removed Mission#{0} icon (no longer active)", entry->first));
        // erase returns the next entry, which is why the loop header does not advance; the id is
        // logged before the entry goes.
        entry = _missionSprites.erase(entry);
    }
}

// An id without a cached icon is ignored. The sprite is destroyed before its entry is erased, as
// `found` is invalid afterwards.
void MissionIconRenderer::InvalidateIcon(std::int32_t id) {
    const auto found = _missionSprites.find(id);
    if (found == _missionSprites.end()) return;
    DestroyIcon(found->second);
    _missionSprites.erase(found);
}

void MissionIconRenderer::DestroyIcon(const vx::ObjectRef<Engine::Sprite>& sprite) {
    if (!sprite.alive()) return;
    // Each icon has a texture of its own, made with it, so it goes too; it is fetched while the
    // sprite still exists.
    if (auto texture = sprite->texture(); texture.alive()) Engine::Destroy(texture);
    Engine::Destroy(sprite);
}

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::MissionIconRenderer);
