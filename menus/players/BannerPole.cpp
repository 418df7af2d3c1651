#include "menus/players/BannerPole.h"

#include "assets/ResourceManager.h"
#include "models/player/Player.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "utils/extensions/HierarchyExtensions.h"
#include "utils/graphics/ColorExtensions.h"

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
    if (player == nullptr) throw vx::ArgumentNullException("player");
    SetLevel(player->Level());
    if (_year.alive()) _year->SetText("20" + vx::Format("{0:00}", static_cast<int>(year)));
    if (_seasonIcon.alive()) _seasonIcon->SetSprite(AssetsDatabase::ResourceManager::GetSeasonIcon(season, true));
    if (_division.alive()) _division->SetText(divisionName);
    SetLevelGemColor(Colors::ToColor(player->SecondaryColor));
    SetGemColor(_divisionGem.get(), _division.get(), AssetsDatabase::ResourceManager::GetRankColor(_rank));
    // Mirrored banners (the right side in battle) still read left to right.
    GuiExtensions::EnsureNoFlip(_level.get());
    if (_year.alive()) GuiExtensions::EnsureNoFlip(_year.get());
    if (_division.alive()) GuiExtensions::EnsureNoFlip(_division.get());
}

void BannerPole::LinkParts() {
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

void BannerPole::SetLevelGemColor(Engine::Color color) { SetGemColor(_levelGem.get(), _level.get(), color); }

void BannerPole::SetGemColor(Engine::Image* gem, Engine::RichText* text, Engine::Color color) {
    if (gem == nullptr) return;
    GuiExtensions::SetColorShader(gem, ColorShader::Hsv, Colors::SetBrightness(color, GEM_BRIGHTNESS));
    if (text != nullptr) {
        Engine::Color textColor = Colors::SetBrightness(color, TEXT_BRIGHTNESS);
        textColor.a = TEXT_ALPHA;
        text->SetColor(textColor);
    }
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::BannerPole);
