// The asset bundle reader over any bytes, as every asset of the game goes through it: the file is
// opened from disk, its index checked, and every asset made (pictures decoded to their pixels,
// sounds to their samples, templates and data assets read). Nothing a bundle declares may cost
// more than its limits: an entry at most AssetBundleFile::kMaxEntrySize, a picture at most
// Texture2D::kMaxPictureSide a side.

#include "FuzzCheck.h"

#include "menus/framework/FirstScene.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/render/Texture2D.h"

#include "base/errors/Exception.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

Engine::HeadlessDriver* g_driver = nullptr;
std::filesystem::path g_file;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine::Debug::SetConsoleOutput(false);
    g_driver = new Engine::HeadlessDriver();
    // Every class the content may hold, as the game registers them before its first bundle.
    Vexlings::Game::Utils::FirstScene::RegisterSubsystems();
    // A folder of this run alone: a link to another bundle finds only what is there.
    std::string folder = (std::filesystem::temp_directory_path() / "vx-fuzz-bundle-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) std::abort();
    g_file = std::filesystem::path(folder) / "fuzzed";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The index alone, as the bytes stand.
    try {
        const auto file = Engine::AssetBundleFile::Parse(std::vector<std::uint8_t>(data, data + size));
        for (std::size_t i = 0; i < file.entries().size(); ++i) {
            const auto& entry = file.entries()[i];
            VX_FUZZ_CHECK(entry.size <= Engine::AssetBundleFile::kMaxEntrySize);
            VX_FUZZ_CHECK(entry.offset + entry.storedSize <= size);
            try {
                VX_FUZZ_CHECK(file.Content(i).size() == entry.size);
            } catch (const vx::FormatException&) {
            }
        }
    } catch (const vx::FormatException&) {
        return 0;
    }

    // The whole road of an asset: the file opened from disk and every asset made.
    {
        std::ofstream out(g_file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto bundle = Engine::AssetBundle::LoadFromFile(g_file.string());
    if (!bundle) return 0;
    for (const auto& asset : bundle->LoadAllAssets()) {
        if (auto* texture = dynamic_cast<Engine::Texture2D*>(asset.get())) {
            VX_FUZZ_CHECK(texture->width() <= Engine::Texture2D::kMaxPictureSide);
            VX_FUZZ_CHECK(texture->height() <= Engine::Texture2D::kMaxPictureSide);
            // A picture whose decoding was left for its first use is decoded now.
            VX_FUZZ_CHECK(texture->GetPixels32().size() ==
                          static_cast<std::size_t>(texture->width()) * static_cast<std::size_t>(texture->height()));
        } else if (auto* clip = dynamic_cast<Engine::AudioClip*>(asset.get())) {
            VX_FUZZ_CHECK(clip->channels() >= 1 && clip->channels() <= 2);
        }
    }
    bundle->Unload(true);
    g_driver->RunFrame();
    return 0;
}
