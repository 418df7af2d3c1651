/*
 * Takes bundles from files on disk to live objects: opening, finding assets by name and class,
 * following links between bundles, and unloading. Each test writes its bundles into the fixture's
 * folder with the helpers below, opens them through AssetBundle and checks the handles it gets,
 * the bundle's list of problems and the captured log. Open bundles and registered asset types are
 * shared by the whole process, so the type is registered once and TearDown closes whatever a test
 * left open. Assets are made at their first load, which is why many tests depend on what was
 * loaded before.
 */
#include "engine/assets/AssetBundle.h"

#include "engine/assets/AssetTypes.h"
#include "engine/assets/DataAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/assets/BundleFolder.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>

namespace Engine {
namespace {

using EngineTest::BundleFolder;

// A data asset of the tests' own.
class TestTable final : public DataAsset {
public:
    std::vector<int> values;
};

// SetUp calls this before each test, but the static local runs its initializer only once per
// process, so the type is registered a single time. The first function makes an empty table under
// the asset's name, and the second fills it from the stored fields.
void RegisterTestTable() {
    static const bool registered = [] {
        AssetTypes::RegisterData<TestTable>(
            "TestTable", [](const std::string& name) {
                auto table = vx::MakeObject<TestTable>();
                table->name = name;
                return table;
            },
            [](TestTable& table, AssetFields& f) {
                f.Read("values", [&](const AssetField& v) {
                    for (const auto& item : v.Items()) table.values.push_back(item.AsInt());
                });
            });
        return true;
    }();
    (void)registered;
}

// Builds a picture of 4 by 2 pixels in one color. Only with a "sprite" entry in its settings does
// it also answer as a Sprite; the pivot is then the middle of the bottom edge and four pixels make
// one unit, values that the tests read back.
AssetBundleFile::Item Picture(const std::string& path, bool sprite, Color32 color = Color32(200, 40, 40, 255)) {
    Texture2D texture(4, 2);
    texture.Fill(color);
    AssetValue settings;
    settings.Set("filter", "Point");
    if (sprite) {
        AssetValue spriteSettings;
        spriteSettings.Set("pivot", AssetValue::List{0.5, 0.0});
        spriteSettings.Set("pixelsPerUnit", 4);
        settings.Set("sprite", spriteSettings);
    }
    // Compression is not asked for, since PNG data is deflated already.
    return {path, "Texture2D", AssetBundleFile::PackTexture(settings, texture.EncodeToPNG()), false};
}

// A mono 16-bit WAV file of `frames` samples.
std::vector<std::uint8_t> Wav(int frames, int rate) {
    // Wav(441, 22050) gives 0.02 seconds of sound: 441 * 2 = 882 bytes of samples behind a header
    // of 44, so 926 bytes in all.
    std::vector<std::uint8_t> wav;
    // Writes the low byte first, as WAV requires on any machine: put(918, 4) appends 0x96, 0x03,
    // 0, 0.
    auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) wav.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    // Reads exactly four characters, so a shorter name would run past its end; this is why "fmt "
    // has its trailing space.
    auto tag = [&](const char* text) {
        for (int i = 0; i < 4; ++i) wav.push_back(static_cast<std::uint8_t>(text[i]));
    };
    const std::uint32_t dataSize = static_cast<std::uint32_t>(frames) * 2;
    // The RIFF size leaves out its own eight bytes of tag and length, hence 36 for the rest of the
    // header and not 44.
    tag("RIFF"); put(36 + dataSize, 4); tag("WAVE");
    // A format chunk of 16 bytes: 1 for plain PCM, 1 channel, then the sample rate.
    tag("fmt "); put(16, 4); put(1, 2); put(1, 2); put(static_cast<std::uint32_t>(rate), 4);
    // Bytes per second, bytes per frame and bits per sample. They have to agree: two bytes for
    // each mono frame of 16 bits.
    put(static_cast<std::uint32_t>(rate) * 2, 4); put(2, 2); put(16, 2);
    tag("data"); put(dataSize, 4);
    // A rising ramp, of which put keeps the low 16 bits. From sample 328 on (32800) the value
    // exceeds a signed sample and reads as negative.
    for (int i = 0; i < frames; ++i) put(static_cast<std::uint32_t>(i * 100), 2);
    return wav;
}

// The content of a prefab: one named node with its components, none by default.
AssetValue Template(const std::string& name, AssetValue::List components = {}) {
    AssetValue node;
    node.Set("name", name);
    node.Set("components", std::move(components));
    return node;
}

// Fields lie beside "type" in the same map and are set after it, so a field called "type" would
// replace the component's type.
AssetValue Component(const std::string& type, AssetValue::Map fields = {}) {
    AssetValue component;
    component.Set("type", type);
    for (auto& entry : fields) component.Set(entry.key, entry.value);
    return component;
}

class AssetBundleTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestTable(); }
    // Open bundles are known to the whole process. One left open would be counted by the next test
    // that looks at GetAllLoadedAssetBundles, and its objects would live on.
    void TearDown() override { AssetBundle::UnloadAllAssetBundles(true); }

    // Writes the bundle that most tests share and returns its path. "Crate" fits both a picture
    // and a prefab, and the table's values are out of order so that a sorted result would be
    // noticed.
    std::string WriteCrates() {
        AssetValue table;
        table.Set("values", AssetValue::List{3, 1, 2});
        return folder.Write("crates", {Picture("Assets/Art/Crate.png", true),
                                       BundleFolder::Item("Assets/Prefabs/Crate.prefab", "Prefab", Template("Crate")),
                                       BundleFolder::Item("Assets/Data/Table.asset", "TestTable", table),
                                       {"Assets/Sounds/Thud.wav", "AudioClip", Wav(441, 22050), true}});
    }

    // Members are destroyed in reverse order after TearDown, so the driver outlives the log and
    // the folder.
    HeadlessDriver driver;
    Vexlings::Testing::ScopedLogCapture log;
    BundleFolder folder;
};

TEST_F(AssetBundleTest, AssetsAnswerToTheirPathFileNameAndBareNameOfTheClassAskedFor) {
    auto bundle = AssetBundle::LoadFromFile(WriteCrates());
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->name(), "crates");

    // Names are matched without regard to letter case, here for a full path.
    const auto texture = bundle->LoadAsset<Texture2D>("assets/art/CRATE.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->filterMode, FilterMode::Point);
    const auto sprite = bundle->LoadAsset<Sprite>("Crate.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture(), texture) << "the sprite is drawn from the picture's texture";
    EXPECT_EQ(sprite->pixelsPerUnit(), 4.0f);
    EXPECT_EQ(sprite->normalizedPivot().y, 0.0f);

    // Three assets share the bare name; the class asked for picks one.
    const auto prefab = bundle->LoadAsset<SceneObject>("crate");
    ASSERT_TRUE(prefab);
    EXPECT_TRUE(prefab->isTemplate());
    // The same handle as for "Crate.png" above: however an asset is named, its object is made
    // once.
    EXPECT_EQ(bundle->LoadAsset<Sprite>("Crate"), sprite);
    // The name exists but not for this class, so the result is empty. That is an ordinary answer
    // and not an error, as the log count at the end confirms.
    EXPECT_FALSE(bundle->LoadAsset<TestTable>("Crate").has_value());
    const auto table = bundle->LoadAsset<TestTable>("Table");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->values, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(table->name, "Table");
    const auto clip = bundle->LoadAsset<AudioClip>("Thud.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 441);
    EXPECT_EQ(clip->name(), "Thud");

    EXPECT_EQ(bundle->LoadAsset<SceneObject>("Assets/Prefabs/Crate.prefab"), prefab) << "made once, then handed out";
    EXPECT_TRUE(bundle->Contains("CRATE.PREFAB"));
    EXPECT_FALSE(bundle->Contains("Prefabs/Crate.prefab")) << "a partial path is no name";
    // Names come in the bundle's order, not sorted, and in lower case whatever their spelling in
    // the file.
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"assets/art/crate.png", "assets/prefabs/crate.prefab",
                                                                     "assets/data/table.asset", "assets/sounds/thud.wav"}));
    EXPECT_EQ(log->Count(LogType::Error), 0);
}

// A bundle's picture is read as any picture is: one whose header declares a side beyond the largest
// is no texture, and its entry is reported instead of costing gigabytes at its first use.
TEST_F(AssetBundleTest, APictureDeclaringAHugeSizeIsReportedAndNotLoaded) {
    std::vector<std::uint8_t> png = Texture2D(4, 4).EncodeToPNG();
    // The header chunk follows the signature: its length, "IHDR", width and height, then its checksum.
    for (std::size_t at : {std::size_t{16}, std::size_t{20}}) {
        // PNG numbers have their high byte first, so 30000 becomes 0, 0, 0x75, 0x30, written over
        // the width at byte 16 and then the height at byte 20.
        const std::uint32_t side = 30000;
        for (int i = 0; i < 4; ++i) png[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(side >> (24 - 8 * i));
    }
    // The checksum covers the chunk's type and data, 4 + 13 = 17 bytes from byte 12, and is stored
    // right behind them at byte 29. Left stale, it could get the picture refused for a bad
    // checksum, and the size would go untested.
    const auto crc = static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), &png[12], 17));
    for (int i = 0; i < 4; ++i) png[29 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    auto bundle = AssetBundle::LoadFromFile(
        folder.Write("huge", {{"Assets/Art/Wall.png", "Texture2D", AssetBundleFile::PackTexture(AssetValue(), png), false}}));
    // The bundle itself opens, because its pictures are decoded only when they are asked for.
    ASSERT_TRUE(bundle);
    EXPECT_FALSE(bundle->LoadAsset<Texture2D>("Wall").has_value());
    EXPECT_EQ(log->Count("'Assets/Art/Wall.png' in huge cannot be read: The picture of 'Wall' cannot be decoded"), 1);
}

TEST_F(AssetBundleTest, AFullPathWinsOverAFileNameAndAFileNameOverABareName) {
    // Three tables answer to "table", each in its own way; the bundle's order puts the weakest first.
    const auto table = [](const std::string& path, int value) {
        // The value serves as a mark: each table holds a single number, so the loaded values tell
        // which of the candidates was chosen.
        AssetValue values;
        values.Set("values", AssetValue::List{value});
        return BundleFolder::Item(path, "TestTable", values);
    };
    // The request is "tABLE". The path "Table" matches as a whole, "Assets/Y/TABLE" by its file
    // name, and "Assets/Z/Table.asset" only without its extension. Each case drops the strongest
    // match of the one before. In the last, neither a longer name nor a folder called Table
    // counts, and the expected 0 stands for nothing found.
    const struct {
        const char* name;
        std::vector<AssetBundleFile::Item> items;
        int expected;
    } cases[] = {
        {"full path", {table("Assets/Z/Table.asset", 1), table("Assets/Y/TABLE", 2), table("Table", 3)}, 3},
        {"file name", {table("Assets/Z/Table.asset", 1), table("Assets/Y/TABLE", 2)}, 2},
        {"bare name", {table("Assets/Z/Table.asset", 1), table("Assets/Y/Tables", 2)}, 1},
        {"none", {table("Assets/Z/Tables.asset", 1), table("Assets/Table/Y", 2)}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a file name of its own. Earlier bundles stay open until TearDown, and a
        // reused name would meet the bundle already open for that file.
        auto bundle = AssetBundle::LoadFromFile(folder.Write(c.name, c.items));
        ASSERT_TRUE(bundle);
        const auto found = bundle->LoadAsset<TestTable>("tABLE");
        // Both sides become an empty list when nothing is expected, so a missing asset is compared
        // without touching an empty result.
        EXPECT_EQ(found.has_value() ? found->values : std::vector<int>{}, c.expected ? std::vector<int>{c.expected} : std::vector<int>{});
        EXPECT_EQ(bundle->Contains("table"), c.expected != 0);
    }
}

TEST_F(AssetBundleTest, UnloadingWithTheObjectsDestroysEverythingMadeFromTheBundle) {
    const std::string path = WriteCrates();
    auto bundle = AssetBundle::LoadFromFile(path);
    const auto sprite = bundle->LoadAsset<Sprite>("Crate");
    const auto prefab = bundle->LoadAsset<SceneObject>("Crate");
    const auto clip = bundle->LoadAsset<AudioClip>("Thud");
    const auto table = bundle->LoadAsset<TestTable>("Table");
    bundle->Unload(true);
    EXPECT_FALSE(sprite.alive());
    // The handle of a destroyed sprite can still be asked for its texture. The texture was never
    // loaded by name here, yet it goes with the bundle because the sprite had it made.
    EXPECT_FALSE(sprite->texture().alive());
    EXPECT_FALSE(prefab.alive());
    EXPECT_FALSE(clip.alive());
    EXPECT_FALSE(table.alive());
    // The handle of the closed bundle may still be used, but lookups through it come back empty.
    EXPECT_FALSE(bundle->LoadAsset<Sprite>("Crate").has_value()) << "an unloaded bundle gives nothing";

    auto reopened = AssetBundle::LoadFromFile(path);
    ASSERT_TRUE(reopened);
    // Unloading makes the bundle forget its file, so opening the same path gives a new bundle
    // instead of the closed one.
    EXPECT_NE(reopened, bundle);
    const auto again = reopened->LoadAsset<Sprite>("Crate");
    EXPECT_TRUE(again.alive());
    reopened->Unload(false);
    EXPECT_TRUE(again.alive()) << "closing without the objects keeps them";
}

TEST_F(AssetBundleTest, AFileIsOpenOnceAndBrokenFilesGiveNothing) {
    const std::string path = WriteCrates();
    auto first = AssetBundle::LoadFromFile(path);
    // The extra "." makes a different string for the same file, so open bundles must be recognized
    // by the resolved path and not by the text given.
    auto second = AssetBundle::LoadFromFile((folder.path() / "." / "crates").string());
    EXPECT_EQ(first, second);
    EXPECT_EQ(AssetBundle::LoadFromCanonicalFile(std::filesystem::canonical(path).string()), first);
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 1u);

    EXPECT_FALSE(AssetBundle::LoadFromFile((folder.path() / "missing").string()).has_value());
    // Nothing but a regular file is read; a named pipe without a writer is refused, not waited on.
    std::filesystem::create_directories(folder.path() / "folder");
    // Opening a pipe for reading normally blocks until a writer appears. If the kind of file were
    // not checked, this test would hang instead of fail.
    ASSERT_EQ(::mkfifo((folder.path() / "pipe").c_str(), 0600), 0);
    EXPECT_FALSE(AssetBundle::LoadFromFile((folder.path() / "folder").string()).has_value());
    EXPECT_FALSE(AssetBundle::LoadFromFile((folder.path() / "pipe").string()).has_value());
    EXPECT_EQ(log->Count(LogType::Error), 0) << "a missing file is the caller's to report";
    // The header announces five entries and the file ends there. Unlike a missing file, this one
    // exists and cannot be read, which is logged exactly once.
    folder.WriteBytes("broken", {'V', 'X', 'A', 'B', 1, 5});
    EXPECT_FALSE(AssetBundle::LoadFromFile((folder.path() / "broken").string()).has_value());
    EXPECT_EQ(log->Count(LogType::Error), 1);
}

// The file is opened over later frames, so the driver has to run for the request to finish; the
// bound of 1000 keeps a stuck request from looping forever.
TEST_F(AssetBundleTest, AsynchronousOpeningAndLoadingCompleteInLaterFrames) {
    const std::string path = WriteCrates();
    const auto opening = AssetBundle::LoadFromFileAsync(path);
    EXPECT_FALSE(opening->isDone());
    ASSERT_TRUE(driver.RunUntil([&] { return opening->isDone(); }, 1000));
    ASSERT_TRUE(opening->assetBundle());
    // An asynchronous opening enters the same list of open bundles, so a later direct call finds
    // it there.
    EXPECT_EQ(AssetBundle::LoadFromFile(path), opening->assetBundle()) << "the same open bundle";

    // The class is passed as a query object here, where LoadAsset takes it as a template argument.
    const auto loading = opening->assetBundle()->LoadAssetAsync("Table", AssetTypeQuery::Of<TestTable>());
    EXPECT_FALSE(loading->isDone());
    driver.RunFrame();
    ASSERT_TRUE(loading->isDone());
    EXPECT_TRUE(loading->asset());

    const auto missing = AssetBundle::LoadFromFileAsync((folder.path() / "missing").string());
    ASSERT_TRUE(driver.RunUntil([&] { return missing->isDone(); }, 1000));
    // A request for a missing file still becomes done, so a caller must look at the bundle and not
    // only at isDone.
    EXPECT_FALSE(missing->assetBundle().has_value());
}

TEST_F(AssetBundleTest, LinksToOtherBundlesOpenThemFromTheSameFolder) {
    folder.Write("common", {Picture("Assets/Dot.png", true, Color32(0, 0, 255, 255))});
    // A link holds a bundle's name and an asset's name within it. All four prefabs differ only in
    // this link: valid, naming a missing asset, leaving the folder, and valid once more for use
    // after the reopening.
    AssetValue linked = Template("Marker", {Component("SpriteRenderer", {{"sprite", AssetLink{"common", "Dot.png"}}})});
    AssetValue broken = Template("Broken", {Component("SpriteRenderer", {{"sprite", AssetLink{"common", "Nothing.png"}}})});
    AssetValue outside = Template("Outside", {Component("SpriteRenderer", {{"sprite", AssetLink{"../common", "Dot.png"}}})});
    AssetValue again = Template("Again", {Component("SpriteRenderer", {{"sprite", AssetLink{"common", "Dot.png"}}})});
    auto bundle = AssetBundle::LoadFromFile(folder.Write(
        "markers", {BundleFolder::Item("Marker.prefab", "Prefab", linked), BundleFolder::Item("Broken.prefab", "Prefab", broken),
                    BundleFolder::Item("Outside.prefab", "Prefab", outside), BundleFolder::Item("Again.prefab", "Prefab", again)}));
    const auto marker = bundle->LoadAsset<SceneObject>("Marker");
    ASSERT_TRUE(marker);
    const auto sprite = marker->GetComponent<SpriteRenderer>()->sprite();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture()->GetPixel32(0, 0), Color32(0, 0, 255, 255));
    // Loading the marker opened "common" as a side effect, although no test code asked for that
    // bundle.
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 2u);

    // A linked bundle closed since is opened again, from its file as it is now.
    AssetBundle::LoadFromFile((folder.path() / "common").string())->Unload(false);
    // The same path now holds a red dot in place of the blue one, so a color tells which version
    // of the file an object came from.
    folder.Write("common", {Picture("Assets/Dot.png", true, Color32(255, 0, 0, 255))});
    // Marker would be handed out as first made, with its old sprite. Again carries the same link
    // but has not been loaded yet, so only now is the link followed anew.
    const auto reopened = bundle->LoadAsset<SceneObject>("Again");
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetComponent<SpriteRenderer>()->sprite()->texture()->GetPixel32(0, 0), Color32(255, 0, 0, 255));
    // The blue sprite survives because the linked bundle was closed with Unload(false).
    EXPECT_EQ(sprite->texture()->GetPixel32(0, 0), Color32(0, 0, 255, 255)) << "what was made before stays";
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 2u);

    EXPECT_FALSE(bundle->LoadAsset<SceneObject>("Broken").has_value());
    EXPECT_FALSE(bundle->LoadAsset<SceneObject>("Outside").has_value()) << "a link names a bundle of the folder";
    // Problems are kept in the order they occurred, so the missing picture comes first. The two
    // failed loads also account for the two logged errors below.
    ASSERT_EQ(bundle->problems().size(), 2u);
    EXPECT_NE(bundle->problems()[0].find("common:Nothing.png"), std::string::npos) << bundle->problems()[0];
    EXPECT_EQ(log->Count(LogType::Error), 2);
}

TEST_F(AssetBundleTest, LoadingEverythingMakesEachAssetAndReportsTheUnreadableOnes) {
    AssetValue unknown = Template("Odd", {Component("NoSuchComponent")});
    // One readable picture between two kinds of failure: a prefab with an unknown component, and
    // an entry whose content is a valid empty map but whose asset type was never registered.
    auto bundle = AssetBundle::LoadFromFile(folder.Write(
        "mixed", {Picture("A.png", false), BundleFolder::Item("Odd.prefab", "Prefab", unknown),
                  BundleFolder::Item("Data.asset", "NoSuchAsset", AssetValue(AssetValue::Map{}))}));
    const auto all = bundle->LoadAllAssets();
    // Assets that cannot be made are left out of the list, not returned as empty handles, so its
    // length counts successes only.
    ASSERT_EQ(all.size(), 1u);
    // The list is not typed by class, so a cast has to tell what was made.
    EXPECT_NE(dynamic_cast<Texture2D*>(all[0].get()), nullptr);
    ASSERT_EQ(bundle->problems().size(), 2u);
    EXPECT_NE(bundle->problems()[0].find("unknown type 'NoSuchComponent'"), std::string::npos) << bundle->problems()[0];
    EXPECT_NE(bundle->problems()[1].find("'NoSuchAsset' is not known"), std::string::npos) << bundle->problems()[1];
}

} // namespace
} // namespace Engine
