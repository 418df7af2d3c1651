/*
 * Checks how a character part image takes its pivot and size from race data, and how a fortress
 * picture gets from the development backend into an Image. The fixture adds sample static data,
 * loaded resources and a canvas to the backend test base; its helpers make images below that
 * canvas and put PNGs into the blob store. Part sizing is checked right after the call. Fortress
 * pictures arrive later, so those checks wait with RunUntil for a callback to end or a sprite to
 * appear.
 */
#include "ui/toolkit/extensions/GuiExtensions.h"

#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"
#include "assets/database/RaceAssets.h"
#include "data/Cache.h"
#include "models/fortress/Fortress.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/LogCapture.h"
#include "tests/support/data/SampleStaticData.h"
#include "tests/support/servers/BackendTest.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/blob/BlobStore.h"
#include "tools/devserver/control/Capture.h"
#include "tools/devserver/control/FaultInjector.h"

#include "base/errors/Exception.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

namespace {

using Vexlings::Game::AssetsDatabase::RaceAssets;
using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Game::Battlefield::GUI::GuiExtensions;

// Images of a canvas over the shipped content, with the development backend's blob store behind the
// fortress pictures.
class GuiExtensionsImagesTest : public Vexlings::Testing::BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        Vexlings::Testing::FillCacheWithSampleStaticData();
        ResourceManager::EnsureFullInitialization();
        canvas = Engine::SceneObject::Create("Canvas");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
    }
    void TearDown() override {
        BackendTest::TearDown();
        // The cache is static and would carry the sample data into the next test.
        Vexlings::Models::Caching::Cache::Clear();
    }

    // The 10 by 10 size and the place (30, -20) are starting values to compare with: a 64 by 32
    // sprite must change the first and leave the second. An empty spriteName gives an image
    // without a sprite, and width and height are then ignored.
    vx::ObjectRef<Engine::Image> PartImage(const std::string& name, const std::string& spriteName, int width, int height) {
        auto rt = Engine::SceneObject::Create(name, canvas.get())->AddComponent<Engine::RectTransform>();
        rt->SetSizeDelta({10, 10});
        rt->SetAnchoredPosition({30, -20});
        auto image = rt->gameObject()->AddComponent<Engine::Image>();
        if (!spriteName.empty()) {
            // The sprite's own pivot is the centre, which differs from the (0.5, 0.2) expected on
            // the transform, so a pivot merely copied from the sprite would be noticed.
            auto sprite = Engine::Sprite::Create(vx::MakeObject<Engine::Texture2D>(width, height),
                                                 Engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)),
                                                 {0.5f, 0.5f}, 100.0f);
            sprite->name = spriteName;
            image->SetSprite(sprite);
        }
        return image;
    }

    // Stores a texture of the given size as a real PNG. The id is part of the key: fortress 12
    // lies under "fortress-image/12.png", which the client requests below "/user-data/".
    void StorePicture(int fortressId, int width, int height) {
        const auto picture = vx::MakeObject<Engine::Texture2D>(width, height);
        const auto png = picture->EncodeToPNG();
        backend->Server().Blobs().Put("fortress-image/" + std::to_string(fortressId) + ".png",
                                      {std::string(png.begin(), png.end()), "image/png", "max-age=300, must-revalidate",
                                       1'700'000'000});
    }

    vx::ObjectRef<Engine::SceneObject> canvas;
};

TEST_F(GuiExtensionsImagesTest, ARacesAssetsPlaceAPartOnThePivotOfItsRaceSkinAndSpriteKey) {
    const auto generic = ResourceManager::Races().GetAssets("Generic|Naked");
    ASSERT_TRUE(generic);
    ASSERT_EQ(generic->RaceName(), "Generic|Naked");
    // The shipped offsets place "Generic_Naked_S_Head_1" at (0.5, 0.2).
    ASSERT_EQ(ResourceManager::GetSpriteOffset("Generic_Naked_S_Head_1"), Engine::Vector2(0.5f, 0.2f));

    // The offset is found by joining race and sprite name with underscores: "Generic|Naked" and
    // "S_Head_1" give "Generic_Naked_S_Head_1".
    auto head = PartImage("Head", "S_Head_1", 64, 32);
    GuiExtensions::FixCharacterPartSize(head.get(), generic.get());
    auto rt = head->GetComponent<Engine::RectTransform>();
    EXPECT_EQ(rt->pivot(), Engine::Vector2(0.5f, 0.2f));
    EXPECT_EQ(rt->sizeDelta(), Engine::Vector2(64, 32)) << "the sprite's native size";
    EXPECT_EQ(rt->anchoredPosition(), Engine::Vector2(30, -20)) << "the place stays";

    // Flipping negates the pivot's x, 0.5 to -0.5, and leaves y at 0.2. Mirroring inside the
    // rectangle would give 1 - 0.5 = 0.5 instead, the same as unflipped.
    auto flipped = PartImage("Head", "S_Head_1", 64, 32);
    GuiExtensions::FixCharacterPartSize(flipped.get(), generic.get(), true);
    EXPECT_EQ(flipped->GetComponent<Engine::RectTransform>()->pivot(), Engine::Vector2(-0.5f, 0.2f));
}

TEST_F(GuiExtensionsImagesTest, APartWithoutASpriteIsLoggedAndLeftAndTheAssetsAreRequired) {
    const auto generic = ResourceManager::Races().GetAssets("Generic|Naked");
    auto bare = PartImage("Tail", "", 0, 0);
    const auto pivotBefore = bare->GetComponent<Engine::RectTransform>()->pivot();
    Vexlings::Testing::ScopedLogCapture log;
    GuiExtensions::FixCharacterPartSize(bare.get(), generic.get());
    EXPECT_TRUE(log->Contains("Unable to fix character part size: image sprite is null (Generic|Naked, Tail)"));
    EXPECT_EQ(bare->GetComponent<Engine::RectTransform>()->pivot(), pivotBefore);

    try {
        // The image still has no sprite, so this also shows that null assets take precedence: the
        // call throws instead of returning by the logged path.
        GuiExtensions::FixCharacterPartSize(bare.get(), static_cast<const RaceAssets*>(nullptr));
        ADD_FAILURE() << "no race assets";
    } catch (const vx::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "raceAssets");
    }
    // A missing image is nothing to do.
    EXPECT_NO_THROW(GuiExtensions::FixCharacterPartSize(nullptr, generic.get()));
}

TEST_F(GuiExtensionsImagesTest, AFortressPictureComesFromTheStoreOrTheUnavailableSpriteShows) {
    StorePicture(12, 256, 128);
    Vexlings::Models::Fortress stored;
    stored.SetId(12);
    auto picture = PartImage("Preview", "", 0, 0);
    auto callbacks = std::make_shared<Callbacks<void>>();
    bool succeeded = false;
    callbacks->AddSuccessHandler([&] { succeeded = true; });
    GuiExtensions::ApplyFortressImage(&stored, picture.get(), callbacks);
    // IsEnded only ends the wait; the flag set by the success handler tells how the request ended.
    ASSERT_TRUE(RunUntil([&] { return callbacks->IsEnded(); }));
    EXPECT_TRUE(succeeded);
    ASSERT_TRUE(picture->sprite().alive());
    EXPECT_EQ(picture->sprite()->texture()->width(), 256);
    // 256 by 128 pixels at 100 pixels per unit give 2.56 by 1.28 units.
    EXPECT_FLOAT_EQ(picture->sprite()->localBounds().width, 2.56f);
    EXPECT_FLOAT_EQ(picture->sprite()->localBounds().height, 1.28f);

    // A fortress the store has no picture of shows the stand-in sprite; no handler is needed.
    Vexlings::Models::Fortress unknown;
    unknown.SetId(13);
    auto missing = PartImage("Preview", "", 0, 0);
    GuiExtensions::ApplyFortressImage(&unknown, missing.get());
    const auto notAvailable = ResourceManager::Singleton()->FortressImageNotAvailable;
    ASSERT_TRUE(notAvailable.alive());
    ASSERT_TRUE(RunUntil([&] { return missing->sprite().get() == notAvailable.get(); }));
    EXPECT_EQ(backend->Captured().Requests("GET", "/user-data/fortress-image/13.png").size(), 1u);

    // Each round nulls one argument and keeps the other valid, so the parameter name in the
    // exception tells which check fired. The casts give both tuples one type, which looping over a
    // braced list requires.
    for (auto [fortress, image, name] : {std::tuple{static_cast<const Vexlings::Models::Fortress*>(nullptr), picture.get(), "fortress"},
                                         std::tuple{static_cast<const Vexlings::Models::Fortress*>(&stored),
                                                    static_cast<Engine::Image*>(nullptr), "img"}}) {
        try {
            GuiExtensions::ApplyFortressImage(fortress, image);
            ADD_FAILURE() << name;
        } catch (const vx::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), name);
        }
    }
}

} // namespace
