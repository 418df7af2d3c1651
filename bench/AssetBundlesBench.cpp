// Start-up cost of the content: a fresh run opens and fully loads every always-on bundle and the
// block bundle, then instantiates 300 block templates (the sample blocks in turn). The reference in
// the same run instantiates 300 copies of a block template built in code (the same body, collider
// and sprite), so the ratio shows what reading the bundles adds. Target: well under 100 ms.

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "menus/framework/FirstScene.h"

#include "engine/core/HeadlessDriver.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using Vexlings::Game::Utils::AssetBundleManager;

constexpr int kBlocks = 300;
const std::vector<int> kBlockIds{101, 102, 103, 104, 199, 201, 202, 301, 302, 401, 402, 501, 502, 503, 601, 602, 603, 604, 701};

void BM_OpenAlwaysOnBundlesAndInstantiate300Blocks(benchmark::State& state) {
    for (auto _ : state) {
        Engine::HeadlessDriver driver;
        // The classes the bundles hold, as the program's first scene registers them.
        Vexlings::Game::Utils::FirstScene::RegisterSubsystems();
        AssetBundleManager::FullyLoadAlwaysOnBundles();
        AssetBundleManager::EnsureAssetBundleIsFullyLoaded("building_blocks");
        for (int i = 0; i < kBlocks; ++i) {
            const auto block = AssetBundleManager::Load<Engine::SceneObject>(
                "building_blocks", "BB_" + std::to_string(kBlockIds[i % kBlockIds.size()]) + ".prefab", nullptr, true);
            benchmark::DoNotOptimize(Engine::Instantiate(*block));
        }
    }
}
BENCHMARK(BM_OpenAlwaysOnBundlesAndInstantiate300Blocks)->Unit(benchmark::kMillisecond);

void BM_Reference_Instantiate300BlocksBuiltInCode(benchmark::State& state) {
    for (auto _ : state) {
        Engine::HeadlessDriver driver;
        auto block = Engine::SceneObject::CreateTemplate("BB");
        block->AddComponent<Engine::Rigidbody2D>();
        block->AddComponent<Engine::BoxCollider2DComponent>();
        Engine::SceneObject::Create("Sprite", block)->AddComponent<Engine::SpriteRenderer>();
        for (int i = 0; i < kBlocks; ++i) benchmark::DoNotOptimize(Engine::Instantiate(*block));
    }
}
BENCHMARK(BM_Reference_Instantiate300BlocksBuiltInCode)->Unit(benchmark::kMillisecond);

} // namespace
