/*
 * Checks the texts and previews that sum up a player's fortress choices. Each test assembles a
 * view by hand, hands it a composition, and reads the rich text it wrote after a frame. Show takes
 * the composition together with the player, whose id, gender and secondary colour decide the
 * wording; setting the entity alone leaves the player unknown, and the view then logs an error and
 * hides itself. The helpers build the player, the composition and the fortress separately so that
 * a row can vary just one of them.
 */
#include "menus/players/CompositionControl.h"

#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"
#include "assets/database/RaceAssets.h"
#include "data/Cache.h"
#include "models/fortress/FortressFull.h"
#include "models/player/Player.h"
#include "tests/support/data/SampleStaticData.h"
#include "tests/ui/toolkit/ToolkitTestScene.h"
#include "ui/players/AnimalPreview.h"
#include "ui/players/AnimalPreviewTemplate.h"
#include "utils/graphics/ColorExtensions.h"

#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Game::Battlefield::GUI::Controls::AnimalPreview;
using Vexlings::Game::Battlefield::GUI::Controls::AnimalPreviewTemplate;
using Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::CompositionControl;
using Vexlings::Models::AnimalType;
using Vexlings::Models::Composition;
using Vexlings::Models::Extensions::Gender;
namespace Colors = Vexlings::Game::Utils::ExtensionMethods;

// A player's choices as the quit panel and the selection scenes show them: three previews in the
// skin, the race and skin names and who designed the fortress, from the sample static data.
class CompositionControlTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    // The preview template must be registered before View asks the resource manager for it by
    // name.
    void SetUp() override {
        ToolkitTestScene::SetUp();
        Vexlings::Testing::FillCacheWithSampleStaticData();
        ResourceManager::EnsureFullInitialization();
        AnimalPreviewTemplate::EnsureRegistered();
    }
    void TearDown() override {
        ToolkitTestScene::TearDown();
        Vexlings::Models::Caching::Cache::Clear();
    }
    // Assembles the control with one preview for each animal and the two text fields. Everything
    // is assigned before the frames run, so the control and its previews wake with their
    // references and animals already set.
    vx::ObjectRef<CompositionControl> View() {
        auto root = Element("Composition", nullptr, {700, 300});
        auto view = root->gameObject()->AddComponent<CompositionControl>();
        for (AnimalType type : {AnimalType::Small, AnimalType::Fat, AnimalType::Tall}) {
            auto object = ResourceManager::GetGuiElement(AnimalPreviewTemplate::TEMPLATE_NAME, root->gameObjectPtr(), false);
            auto preview = object->GetComponent<AnimalPreview>();
            preview->Animal = type;
            view->_animalPreviews.push_back(preview);
        }
        view->_skinDescription = Element("Skin", root->gameObjectPtr())->gameObject()->AddComponent<Engine::RichText>();
        view->_creatorDescription = Element("Creator", root->gameObjectPtr())->gameObject()->AddComponent<Engine::RichText>();
        game->RunFrames(2);
        return view;
    }
    // Id 41 is what makes a design the player's own: the rows give a fortress owner 41 for that
    // case and 7 for somebody else's.
    static std::shared_ptr<Vexlings::Models::Player> APlayer(Gender gender = Gender::NotAvailable) {
        auto player = std::make_shared<Vexlings::Models::Player>();
        player->SetId(41);
        player->SetName("Brisket");
        player->Gender = gender;
        player->SecondaryColor = Colors::ToInt(Engine::Color(1.0f, 0.5f, 0.0f, 1.0f));
        return player;
    }
    // Race 5 stays fixed while the skin varies: 50 is the race's own skin and 51 another skin of
    // the same race.
    static std::shared_ptr<Composition> Choices(std::int32_t skinId, std::shared_ptr<Vexlings::Models::FortressFull> fortress) {
        auto composition = std::make_shared<Composition>();
        composition->RaceId = 5;
        composition->SkinId = skinId;
        composition->Fortress = std::move(fortress);
        return composition;
    }
    // An empty owner and seller are enough for a public fortress, whose text names nobody.
    static std::shared_ptr<Vexlings::Models::FortressFull> Design(bool isPublic, std::optional<std::int32_t> owner,
                                                                   std::optional<std::string> seller) {
        auto fortress = std::make_shared<Vexlings::Models::FortressFull>();
        fortress->SetId(12);
        fortress->IsPubliclyAvailableFortress = isPublic;
        fortress->OwnerId = owner;
        fortress->SellerName = std::move(seller);
        return fortress;
    }
};

TEST_F(CompositionControlTest, TheSkinAndTheDesignerAreToldInThePlayersColour) {
    // The player's colour as the server stores it, a packed integer.
    const std::string colour = "#" + Colors::ToHex(Colors::ToColor(APlayer()->SecondaryColor));
    // One hash sign and eight hex digits, two for each of four channels. The length is checked
    // first because every coloured text below is built from this string.
    ASSERT_EQ(colour.size(), 9u);
    struct Row {
        const char* name;
        Gender gender;
        std::shared_ptr<Vexlings::Models::FortressFull> fortress;
        std::string creator;
    };
    // The creator text is chosen in this order of weight: a public fortress is called publicly
    // available even though its owner is the player; otherwise owner 41 matches the player's id
    // and gives a pronoun by gender; otherwise, as with owner 7, the seller's name is shown. The
    // pronoun rows carry the seller name Brisket too, so they also show that the pronoun wins over
    // the name.
    const Row rows[] = {
        {"his own design", Gender::Male, Design(false, 41, "Brisket"), "<size=80%>Designed by</size>\n<color=" + colour + ">himself</color>"},
        {"her own design", Gender::Female, Design(false, 41, "Brisket"), "<size=80%>Designed by</size>\n<color=" + colour + ">herself</color>"},
        {"an own design, no gender", Gender::NotAvailable, Design(false, 41, "Brisket"),
         "<size=80%>Designed by</size>\n<color=" + colour + ">themself</color>"},
        {"a bought design", Gender::Male, Design(false, 7, "Mortar"), "<size=80%>Designed by</size>\n<color=" + colour + ">Mortar</color>"},
        {"a public design", Gender::Male, Design(true, 41, "Brisket"), "<size=80%>Publicly</size>\navailable"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new view for each row, so no text left by an earlier row can satisfy the check.
        auto view = View();
        view->Show(Choices(51, row.fortress), APlayer(row.gender));
        game->RunFrame();
        EXPECT_TRUE(view->IsInitialized());
        EXPECT_EQ(view->_creatorDescription->text(), row.creator);
        EXPECT_EQ(view->_skinDescription->text(), "<size=80%>Lions</size>\n<color=" + colour + ">Snow Lions</color>");
        // The previews must hold the assets of the skin the view resolved from the composition's
        // skin id, the same one the description names.
        for (const auto& preview : view->_animalPreviews) EXPECT_EQ(preview->Skin(), ResourceManager::Races().GetAssets(view->RelatedSkin().get()));
    }
    auto plain = View();
    // Skin 50 keeps the two-line form but loses the colour tag, which marks only a skin other than
    // the race's own.
    plain->Show(Choices(50, Design(true, {}, {})), APlayer());
    game->RunFrame();
    EXPECT_EQ(plain->_skinDescription->text(), "<size=80%>Lions</size>\nClassic Lions") << "the race's own skin is no choice of his";
}

TEST_F(CompositionControlTest, ARefreshBeforeShowIsLoggedAndHidesTheView) {
    auto view = View();
    // Setting the entity directly skips Show, so the view has choices but no player to word or
    // colour them for. It must not stay on screen half filled, so it switches its object off and
    // does not count as initialised.
    view->SetRelatedEntity(Choices(51, Design(true, {}, {})));
    game->RunFrame();
    EXPECT_TRUE(game->Log().Contains("Cannot perform additional mappings on this CompositionControl ("));
    EXPECT_FALSE(view->gameObject()->activeSelf());
    EXPECT_FALSE(view->IsInitialized());
}

} // namespace
