/*
 * Fills a pole's texts and images from values handed in, and tints its gems together with their
 * captions. A template may lack some parts, so texts and images are set only where their reference
 * is alive. Initialize reads the rank and the linked parts, so SetRank and, for parts not yet
 * linked, LinkParts come before it. SetGemColor is the tinting step shared by both gems, and
 * ChangeLevelWithEffects later animates the level gem and swaps the number by a delayed call.
 */
#include "menus/players/BannerPole.h"

#include "assets/ResourceManager.h"
#include "models/player/Player.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "utils/extensions/HierarchyExtensions.h"
#include "runtime/routines/Async.h"
#include "utils/graphics/ColorExtensions.h"
#include "utils/graphics/HsbColor.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

namespace Colors = Utils::ExtensionMethods;

void BannerPole::Initialize(const Models::Player* player, std::uint8_t year, Models::Season season,
                            const std::string& divisionName) {
    // Checked before anything is touched, so a failed call leaves the pole as it was.
    if (player == nullptr) throw vx::ArgumentNullException("player");
    SetLevel(player->Level());
    // The format pads to two digits: a year of 7 gives "2007", not "207".
    if (_year.alive()) _year->SetText("20" + vx::Format("{0:00}", static_cast<int>(year)));
    if (_seasonIcon.alive()) _seasonIcon->SetSprite(AssetsDatabase::ResourceManager::GetSeasonIcon(season, true));
    if (_division.alive()) _division->SetText(divisionName);
    SetLevelGemColor(Colors::ToColor(player->SecondaryColor));
    // The division gem takes its colour from the rank, not from the player. Without that gem the
    // division text keeps its template colour too.
    SetGemColor(_divisionGem.get(), _division.get(), AssetsDatabase::ResourceManager::GetRankColor(_rank));
    // Mirrored banners (the right side in battle) still read left to right.
    GuiExtensions::EnsureNoFlip(_level.get());
    if (_year.alive()) GuiExtensions::EnsureNoFlip(_year.get());
    if (_division.alive()) GuiExtensions::EnsureNoFlip(_division.get());
}

void BannerPole::LinkParts() {
    // T is deduced from the field, so one lambda serves images and texts. A live link is kept, and
    // a name with no child leaves its field as it was.
    auto find = [this]<class T>(vx::ObjectRef<T>& field, const char* name) {
        if (field.alive() || !gameObjectPtr()) return;
        if (auto child = Utils::ExtensionMethods::GetChild(gameObjectPtr(), name, true, false, false)) field = child->GetComponent<T>();
    };
    find(_levelGem, "LevelGem");
    find(_level, "Level");
    find(_division, "Division");
    find(_divisionGem, "DivisionGem");
    find(_year, "Year");
    find(_seasonIcon, "SeasonIcon");
}

void BannerPole::SetLevel(std::int32_t level) {
    if (_level.alive()) _level->SetText(vx::Format("{0}", level));
}

void BannerPole::ChangeLevelWithEffects(std::int32_t newLevel, Engine::Color color, float duration, Engine::Image* flare) {
    if (_levelGem.alive()) {
        Utils::HsbColor pulse(color);
        // The pulse is more vivid than the colour given: a brightness of 0.5 becomes 0.85.
        pulse.s += 0.1f;
        pulse.b += 0.35f;
        GuiExtensions::PulseHsvColor(_levelGem.get(), pulse, 2.0f * duration, 1);
    }
    if (_level.alive()) {
        GuiExtensions::Pulse(_level.get(), 0.5f * duration, 0.2f);
        // The delayed call holds a copy of this reference and not the pole, so the text may be
        // gone by then; the alive test drops the update.
        vx::ObjectRef<Engine::RichText> level = _level;
        // With a duration of 1 the number changes after 0.5, the same time that is given to the
        // text's pulse.
        Utils::Coroutines::Async::Call(0.5f * duration, Utils::Coroutines::Async::Action::FromCallable("BannerPole.ShowNewLevel", [level, newLevel] {
            if (!level.alive()) return;
            level->SetText(vx::Format("<material=\"Chewy_Outline\">{0}</material>", newLevel));
            level->SetColor(Engine::Color::white());
        }));
    }
    if (flare == nullptr) return;
    flare->gameObject()->SetActive(true);
    // Starts at zero alpha, so the fade brings the flare in from nothing.
    flare->SetColor({color.r, color.g, color.b, 0.0f});
    GuiExtensions::ChangeAlphaOvertime(flare, 1.0f, duration / 3.0f);
    GuiExtensions::Pulse(flare, 0.75f * duration, 1.5f);
    if (_levelGem.alive()) {
        // Just behind the gem, among its siblings, centred on it.
        Engine::SceneObject& gem = *_levelGem->gameObject();
        // The parent is set before the index, because a sibling index counts within its parent.
        flare->gameObject()->SetParent(gem.transform().parent() != nullptr ? &gem.transform().parent()->gameObject() : nullptr, true);
        flare->gameObject()->SetSiblingIndex(gem.GetSiblingIndex());
        flare->gameObject()->transform().SetPosition(gem.transform().position());
    }
}

void BannerPole::SetLevelGemColor(Engine::Color color) { SetGemColor(_levelGem.get(), _level.get(), color); }

void BannerPole::SetGemColor(Engine::Image* gem, Engine::RichText* text, Engine::Color color) {
    if (gem == nullptr) return;
    GuiExtensions::SetColorShader(gem, ColorShader::Hsv, Colors::SetBrightness(color, GEM_BRIGHTNESS));
    if (text != nullptr) {
        // Darkened further than the gem, 65/255 against 0.6, and the alpha passed in is replaced
        // by 82/255, about 0.32.
        Engine::Color textColor = Colors::SetBrightness(color, TEXT_BRIGHTNESS);
        textColor.a = TEXT_ALPHA;
        text->SetColor(textColor);
    }
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::BannerPole);
