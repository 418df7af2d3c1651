// A battle's fortress loading: two 60-block fortresses (a wall of the sample blocks, each block
// nailed to the one before it) with the three animals each, placed by the battle's loading routine
// at 300 elements a frame (as in a replay) inside the fixed step, the right one mirrored and its
// joints connected; timed from the first loader step to the second root. The reference in the same
// run copies the same 120 block templates and 108 joint templates without the loader. Target: well
// under 50 ms for the two fortresses.

#include "battle/core/LoadingExtensions.h"
#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"
#include "battle/core/Opponent.h"
#include "battle/presentation/replay/ReplayManager.h"
#include "data/Cache.h"
#include "data/FakeCachedEntityConnection.h"
#include "models/fortress/Composition.h"
#include "models/fortress/FortressFull.h"
#include "models/json/Json.h"
#include "models/player/Player.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/Joint.h"
#include "models/staticdata/Material.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Skin.h"
#include "models/staticdata/Weapon.h"
#include "runtime/ExecutionFlow.h"
#include "menus/framework/FirstScene.h"
#include "runtime/GameScene.h"

#include "engine/core/Debug.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/scene/SceneObject.h"

#include "base/time/TimeSpan.h"

#include <benchmark/benchmark.h>

#include <exception>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace Loading = Vexlings::Game::Utils::LoadingExtensions;
using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Game::Battlefield::Core::Opponent;
using Vexlings::Game::Utils::ExecutionCycle;
using Vexlings::Game::Utils::ExecutionFlow;
using namespace Vexlings::Models;

constexpr int kBlocks = 60;
// Both benchmarks walk this list by block index modulo its 19 entries, so they copy the same mix
// of blocks: block 18 is a 701, block 19 starts again at 101.
const std::vector<int> kBlockIds{101, 102, 103, 104, 199, 201, 202, 301, 302, 401, 402, 501, 502, 503, 601, 602, 603, 604, 701};

template <class T>
std::shared_ptr<Caching::ICachedEntityConnection> SampleSet(const char* type) {
    std::ifstream file(std::string(VX_SAMPLE_DATA_DIR) + "/" + type + ".json", std::ios::binary);
    // The extra parentheses round the first iterator keep the line from being parsed as the
    // declaration of a function.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto records = Extensions::ParseJson<std::vector<std::shared_ptr<T>>>(text);
    auto connection = std::make_shared<Caching::FakeCachedEntityConnection<T>>(std::move(records));
    connection->SetRetrievalPolicy(Caching::CacheRetrieval::AllWhenRequested);
    connection->SetExpiresIn(vx::TimeSpan::FromHours(1));
    return connection;
}

// Blocks side by side in rows of ten, each nailed to the one before it, and the three animals on top.
std::shared_ptr<FortressFull> Wall() {
    auto design = std::make_shared<FortressFull>();
    design->SetName("Wall");
    design->Elements.emplace();
    // Blocks, nails and animals share one run of ids: the first block is 1, the second 2 with its
    // nail 3, the third 4 with its nail 5. A wall comes to 60 blocks, 54 nails and 3 animals, 117
    // elements.
    std::int32_t id = 0;
    std::int32_t previousBlock = 0;
    for (int i = 0; i < kBlocks; ++i) {
        BuildingElement block;
        block.SetId(++id);
        block.ElementId = kBlockIds[static_cast<std::size_t>(i) % kBlockIds.size()];
        block.OffsetX = static_cast<float>(i % 10) * 4.0f;
        block.OffsetY = static_cast<float>(i / 10) * 4.0f + 0.5f;
        design->Elements->push_back(block);
        // Has to run before the row check, so that a row's first block is remembered although it
        // gets no nail itself. Block 10 has id 20 and block 11 id 21, so the nail between them
        // links 2000 to 2100; with the exchange after the check it would reach back to the end of
        // the row below, id 18.
        const std::int32_t before = std::exchange(previousBlock, block.Id());
        if (i % 10 == 0) continue;
        BuildingElement nail;
        nail.SetId(++id);
        nail.Type = BuildingElementType::Joint;
        nail.ElementId = 1;
        // Blocks stand 4 apart, so this is halfway between the two that the nail joins.
        nail.OffsetX = block.OffsetX - 2.0f;
        nail.OffsetY = block.OffsetY;
        // Link ids: element id x 100 names the element's own body.
        nail.LinkedBodyA = before * 100;
        nail.LinkedBodyB = block.Id() * 100;
        design->Elements->push_back(nail);
    }
    for (int type = 1; type <= 3; ++type) {
        BuildingElement animal;
        animal.SetId(++id);
        animal.Type = BuildingElementType::Animal;
        animal.ElementId = type;
        animal.OffsetX = static_cast<float>(type) * 4.0f;
        // The top row lies at 5 * 4 + 0.5 = 20.5, so the animals start above it, at x = 4, 8 and
        // 12.
        animal.OffsetY = 25.0f;
        design->Elements->push_back(animal);
    }
    return design;
}

// Makes a new composition at each call and takes over the design, so the two sides share neither.
std::shared_ptr<Composition> ComposedWith(std::shared_ptr<FortressFull> design) {
    auto composition = std::make_shared<Composition>();
    composition->RaceId = 1;
    composition->SkinId = 10;
    composition->Fortress = std::move(design);
    composition->WeaponsIds = std::map<AnimalType, std::int32_t>{{AnimalType::Small, 1}, {AnimalType::Fat, 2}, {AnimalType::Tall, 3}};
    return composition;
}

// Keeps a running driver and a cache of the sample sets for as long as one benchmark lasts. The
// cache is global, so it is emptied both before the sets go in and when the object goes.
class HeadlessBattlefield {
public:
    HeadlessBattlefield() {
        Engine::Debug::SetConsoleOutput(false);
        Vexlings::Game::Utils::FirstScene::Register(false);
        _driver = std::make_unique<Engine::HeadlessDriver>(
            Vexlings::Game::Utils::ToString(Vexlings::Game::Utils::Scene::QuarnetSplashScreen));
        _driver->RunFrames(2);
        Caching::Cache::Clear();
        Caching::Cache::Initialize({SampleSet<Material>("Material"), SampleSet<Block>("Block"), SampleSet<Joint>("Joint"),
                                    SampleSet<Race>("Race"), SampleSet<Skin>("Skin"), SampleSet<Weapon>("Weapon")},
                                   {}, true);
        ResourceManager::EnsureFullInitialization();
    }
    // The driver is reset by hand because members are destroyed after the destructor's body: left
    // to itself it would go after the cache was cleared, and the scene would be torn down without
    // its static data.
    ~HeadlessBattlefield() {
        _driver.reset();
        Caching::Cache::Clear();
    }
    // Runs `action` inside the next fixed step; what it throws comes out here.
    void InFixedStep(const std::function<void()>& action) {
        bool ran = false;
        std::exception_ptr failure;
        // The exception is caught inside the callback and carried out by pointer, so it does not
        // unwind through the driver's frame loop; the caller gets it once the frame is over.
        ExecutionFlow::CallDuring(ExecutionCycle::FixedUpdate, [&] {
            ran = true;
            try {
                action();
            } catch (...) {
                failure = std::current_exception();
            }
        });
        // A frame need not contain a fixed step, so frames are run until the callback has been
        // called, 20 at the most.
        for (int i = 0; i < 20 && !ran; ++i) _driver->RunFrame();
        if (!ran) throw std::runtime_error("No fixed step came to run the loading");
        if (failure) std::rethrow_exception(failure);
    }

private:
    std::unique_ptr<Engine::HeadlessDriver> _driver;
};

void BM_LoadTwo60BlockFortressesAt300ElementsAFrame(benchmark::State& state) {
    HeadlessBattlefield battlefield;
    auto player = std::make_shared<Player>();
    player->SetId(1);
    for (auto _ : state) {
        // The clock stands still while the designs are built and while the driver gets to its
        // fixed step; it runs from the start of the action to the end of the second side, and the
        // clean-up after it is not counted either.
        state.PauseTiming();
        auto booth = vx::ObjectRef<Engine::SceneObject>(Vexlings::Game::Battlefield::ReplayManager::Singleton()->gameObjectPtr());
        const auto left = ComposedWith(Wall());
        const auto right = ComposedWith(Wall());
        std::vector<vx::ObjectRef<Engine::SceneObject>> made;
        battlefield.InFixedStep([&] {
            state.ResumeTiming();
            for (const auto& [side, composition] : {std::pair{ScreenSide::LeftSide, left}, std::pair{ScreenSide::RightSide, right}}) {
                auto opponent = Loading::LoadOpponent(*composition, player, side);
                made.push_back(vx::ObjectRef<Engine::SceneObject>(opponent->gameObjectPtr()));
                auto loader = Loading::LoadFortress(opponent, composition);
                // The loader is drained by hand, so where it yields it does not wait for another
                // frame and both sides load within this one fixed step. Steps that carry a result
                // hand over an object, which is kept for the clean-up.
                while (loader.MoveNext())
                    if (loader.Current().kind == Vexlings::Game::Utils::Coroutines::StepValue::Kind::Result) made.push_back(loader.TakeResult());
            }
            state.PauseTiming();
        });
        // Destroyed at once rather than at the end of a frame, so the next iteration does not
        // start with the last one's objects still in the scene.
        for (const auto& object : made) Engine::DestroyImmediate(object);
        Engine::DestroyImmediate(booth);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadTwo60BlockFortressesAt300ElementsAFrame)->Unit(benchmark::kMillisecond);

// Gives the bare price of the copies to hold the loader's time against: 60 blocks and 54 joints a
// side, 228 copies in all, with the template look-ups inside the timing. No opponents, animals,
// mirroring or links are made.
void BM_Reference_CopyTheSameTemplatesWithoutTheLoader(benchmark::State& state) {
    HeadlessBattlefield battlefield;
    for (auto _ : state) {
        std::vector<vx::ObjectRef<Engine::SceneObject>> made;
        for (int side = 0; side < 2; ++side) {
            for (int i = 0; i < kBlocks; ++i) {
                const auto block = ResourceManager::BuildingBlocks().Get(kBlockIds[static_cast<std::size_t>(i) % kBlockIds.size()], nullptr, true);
                made.push_back(Engine::Instantiate(*block));
                // Skips the joint at the start of each row, as the wall does, which keeps the
                // number of joints equal.
                if (i % 10 == 0) continue;
                made.push_back(Engine::Instantiate(*ResourceManager::JointBlocks().Get(1, nullptr, true)));
            }
        }
        state.PauseTiming();
        for (const auto& object : made) Engine::DestroyImmediate(object);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Reference_CopyTheSameTemplatesWithoutTheLoader)->Unit(benchmark::kMillisecond);

} // namespace
