/*
 * Loads pictures by address into a UI image and checks what is shown, how large the layout becomes
 * and what happens when no usable picture arrives. Store puts bytes into the development backend's
 * blob store, Url builds the matching address, LoadImage starts the request, and Settled runs
 * frames until the loader or the whole picture object is hidden. A call made while another is
 * loading replaces it. The fallback picture is held by the RestClient singleton, so the failure
 * test sets it for each pass.
 */
#include "menus/framework/widgets/UrlBasedImage.h"

#include "assets/ResourceManager.h"
#include "backend/RestClient.h"
#include "tests/support/servers/BackendTest.h"
#include "tests/support/servers/TestBackend.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/blob/BlobStore.h"
#include "tools/devserver/control/Capture.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutElement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Vexlings::Game::ApiProxy::RestClient;
using Vexlings::Game::Menu::UrlBasedImage;

// News pictures from addresses the server gives, served by the development backend's blob store.
class UrlBasedImageTest : public Vexlings::Testing::BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        // Needed before any load: the image shows the resource manager's TransparentSprite while
        // it waits, and the first test compares against it.
        Vexlings::Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
        auto root = Engine::SceneObject::Create("NewsPicture");
        root->AddComponent<Engine::RectTransform>();
        layout = root->AddComponent<Engine::LayoutElement>();
        // The layout's own size, 300 x 200, is in place before the component wakes. A later
        // LoadImage has to return to it after a picture has changed it.
        layout->SetPreferredWidth(300.0f);
        layout->SetPreferredHeight(200.0f);
        auto image = root->AddComponent<Engine::Image>();
        loader = Engine::SceneObject::Create("Loader", root.get());
        // The scene data's links are set before the component wakes.
        root->SetActive(false);
        picture = root->AddComponent<UrlBasedImage>();
        picture->_image = image;
        picture->_loader = loader;
        picture->_layout = layout;
        root->SetActive(true);
    }
    // Every body is labelled image/png, including those that are no picture, so the stated type
    // gives no hint and the bytes themselves have to be judged.
    void Store(const std::string& name, const std::string& body) {
        backend->Server().Blobs().Put("fortress-image/" + name, {body, "image/png", "max-age=300", 1'700'000'000});
    }
    // The pixels are left as the new texture has them, since the tests tell pictures apart by
    // their size alone.
    static std::string Png(int width, int height) {
        const auto png = vx::MakeObject<Engine::Texture2D>(width, height)->EncodeToPNG();
        return std::string(png.begin(), png.end());
    }
    std::string Url(const std::string& name) { return backend->BaseUrl() + "/user-data/fortress-image/" + name; }
    // Loading can end in two ways: the loader is switched off, or the picture's own object is
    // hidden. The second needs its own check, because hiding a parent leaves the loader's
    // activeSelf unchanged. Call it after LoadImage, which switches the loader on; before that it
    // could return at once.
    bool Settled() {
        return RunUntil([&] { return !loader->activeSelf() || !picture->gameObject()->activeSelf(); });
    }

    vx::ObjectRef<UrlBasedImage> picture;
    vx::ObjectRef<Engine::LayoutElement> layout;
    vx::ObjectRef<Engine::SceneObject> loader;
};

TEST_F(UrlBasedImageTest, APictureShowsWholeAtItsSizeAndOnlyTheLatestCallCounts) {
    Store("31.png", Png(40, 30));
    Store("32.png", Png(64, 16));
    picture->LoadImage(Url("31.png"));
    EXPECT_TRUE(loader->activeSelf());
    EXPECT_EQ(picture->_image->sprite().get(), Vexlings::Game::AssetsDatabase::ResourceManager::Singleton()->TransparentSprite.get());
    // Issued while the first request is still open, so from here on only the 64 x 16 picture may
    // be shown.
    picture->LoadImage(Url("32.png"));
    ASSERT_TRUE(Settled());
    // Waits until the backend has seen the replaced request too, then allows three more frames for
    // its answer. Without this the width check could pass merely because the 40 x 30 picture had
    // not been asked for yet.
    ASSERT_TRUE(RunUntil([&] { return backend->Captured().Requests("GET", "/user-data/fortress-image/31.png").size() == 1; }));
    game->RunFrames(3);
    ASSERT_TRUE(picture->_image->sprite().alive());
    EXPECT_EQ(picture->_image->sprite()->texture()->width(), 64) << "the first answer, arriving later, is ignored";
    EXPECT_FLOAT_EQ(layout->preferredWidth(), 64.0f);
    EXPECT_FLOAT_EQ(layout->preferredHeight(), 16.0f);

    // A new call restores the layout's own size while it loads.
    picture->LoadImage(Url("31.png"));
    // Checked before any frame runs: the width goes from 64 back to 300 within the LoadImage call
    // itself, not when the new picture arrives.
    EXPECT_FLOAT_EQ(layout->preferredWidth(), 300.0f);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(picture->_image->sprite()->texture()->width(), 40);
}

// A hostile or unreachable picture never fails anybody: the picture service hands the stand-in,
// or nothing, and the image hides. Nothing of it is decoded past its header's size check, nothing
// over the picture cap is read, and no address but HTTPS (plain HTTP to loopback only) is asked.
TEST_F(UrlBasedImageTest, AHostilePictureFailsCleanly) {
    // The length, 33, is passed explicitly because the literal contains zero bytes; built from the
    // pointer alone, the string would end at the first of them.
    const std::string hugeHeader("\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x01\x86\xA0\x00\x01\x86\xA0"
                                 "\x08\x06\x00\x00\x00\xA8\x52\x0B\xC8",
                                 33);
    // Starts as a valid 2 x 2 PNG and is padded to one byte over the cap, 16777217 against
    // 16777216, so its length is the only reason to refuse it.
    std::string oversized = Png(2, 2);
    oversized.resize(RestClient::kMaxPictureBytes + 1, '\0');
    Store("33.png", hugeHeader);
    Store("34.png", std::string(4096, '\x7F'));
    Store("35.png", oversized);
    struct Row {
        const char* name;
        std::string url;
        std::string logged; // why it failed, as the log tells
    };
    // The first three rows are served by the backend and fail on their content. The last two have
    // nothing stored for them, as they must be refused for the address alone. The logged text
    // differs from row to row, so each failure has to be the expected one.
    const Row rows[] = {
        {"a header declaring 100000 x 100000 pixels", Url("33.png"), "100000"},
        {"bytes that are no picture", Url("34.png"), "Could not load image '" + Url("34.png")},
        {"more bytes than the picture cap", Url("35.png"), "is larger than 16777216 bytes (the cap of its kind)"},
        {"plain HTTP to another host", "http://pictures.example.invalid/a.png", "must use HTTPS"},
        {"no web address", "file:///etc/passwd", "has no HTTPS address"},
    };
    // Compared by pointer below, so showing some other texture of 3 x 3 would not pass.
    const auto standIn = vx::MakeObject<Engine::Texture2D>(3, 3);
    // The same rows run twice, since the outcome depends on the fallback: with one, the image
    // stays visible and shows it; with an empty pointer, the picture's object is hidden. Settled
    // covers both ends.
    for (const bool withStandIn : {true, false}) {
        RestClient::Singleton()->ImageNotFound = withStandIn ? standIn : RestClient::TexturePtr();
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (withStandIn ? ", with a stand-in" : ", without"));
            picture->LoadImage(row.url);
            ASSERT_TRUE(Settled());
            EXPECT_TRUE(game->Log().Contains(row.logged));
            if (withStandIn) {
                EXPECT_TRUE(picture->gameObject()->activeSelf());
                ASSERT_TRUE(picture->_image->sprite().alive());
                EXPECT_EQ(picture->_image->sprite()->texture().get(), standIn.get());
            } else {
                EXPECT_FALSE(picture->gameObject()->activeSelf()) << "no picture at all hides the image";
            }
        }
    }
    RestClient::Singleton()->ImageNotFound = RestClient::TexturePtr();
}

} // namespace
