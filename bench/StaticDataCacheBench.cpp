// The static-data store at start-up: 14 cache files of about 300 entities each (made from the
// sample records), read the way the sets read them, against plain nlohmann-json parsing of the
// same bytes; the sample static data itself (data/sample, the server's own form) read into its
// records against plain parsing of the same bytes, the two in turn in each iteration; and the whole
// road through the real sets in a headless engine: the files loaded by the fourteen sets side by
// side, then a server delta of ten changed entities per type merged and written back.
//
// The model reader fills the records straight from the text as it reads it (JsonTextReader).
// Measured (g++ 12, RelWithDebInfo, the shared machine), the read against the plain parse:
//   the sample static data, by callgrind instructions: before 1.44 (when the reader built a whole
//   document first and then mapped it), after 0.48; by time in this pair 0.40 to 0.43.
//   the cache files' pair by time: before 1.39 to 1.62, after 0.46.

#include "data/Cache.h"
#include "data/GameData.h"
#include "data/versioned/UpdateableVersionedApiSet.h"
#include "data/versioned/VersionedApiSet.h"
#include "runtime/FirstScene.h"
#include "runtime/Scene.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/routines/Async.h"

#include "base/io/TextFile.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/ThreadPool.h"
#include "engine/prefs/Prefs.h"
#include "models/fortress/FortressFull.h"
#include "models/json/Json.h"
#include "models/news/News.h"
#include "models/staticdata/Banner.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/BlockCategory.h"
#include "models/staticdata/ColorSet.h"
#include "models/staticdata/Joint.h"
#include "models/staticdata/Material.h"
#include "models/staticdata/Projectile.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/RuleModifier.h"
#include "models/staticdata/Shot.h"
#include "models/staticdata/Skin.h"
#include "models/staticdata/StaticDataCollections.h"
#include "models/staticdata/Weapon.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace co = Vexlings::Game::Utils::Coroutines;
using namespace Vexlings::Models;
using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Game::Data::IPreloadedCachedSet;
using Vexlings::Game::Data::UpdateableVersionedApiSet;
using Vexlings::Game::Data::VersionedApiSet;
using Vexlings::Game::Data::VersionedApiSetBase;

constexpr int kEntitiesPerFile = 300;

// Other work on the machine only ever adds time: the fastest repetition is the figure to compare.
double Fastest(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }
constexpr int kChangedPerType = 10;

// One static type: its cache file's bytes (as the sets write them), the set that reads it, and
// the type's part of a server delta.
struct CacheType {
    std::string name;
    std::vector<std::uint8_t> fileBytes;
    std::function<std::size_t(const std::string& text)> read;
    std::function<std::shared_ptr<VersionedApiSetBase>()> makeSet;
    std::function<void(StaticDataCollections& delta)> addChanges;
    std::function<std::string()> changesJson;
};

template <class T>
std::vector<std::shared_ptr<T>> Samples(const std::string& name) {
    const fs::path file = fs::path(VX_SAMPLE_DATA_DIR) / (name + ".json");
    const auto bytes = vx::TextFile::ReadAllBytes(file);
    return Extensions::ParseJson<std::vector<std::shared_ptr<T>>>(std::string(bytes.begin(), bytes.end()));
}

std::vector<std::shared_ptr<FortressFull>> FortressSamples() {
    auto design = std::make_shared<FortressFull>();
    std::vector<BuildingElement> elements;
    for (int i = 0; i < 24; ++i) {
        BuildingElement element;
        element.OffsetX = static_cast<float>(i % 6) * 1.25f;
        element.OffsetY = static_cast<float>(i / 6) * 0.75f;
        element.RotationZ = static_cast<float>((i * 15) % 90);
        element.ElementId = 101 + i % 9;
        element.Type = i % 8 == 7 ? BuildingElementType::Joint : BuildingElementType::Block;
        elements.push_back(element);
    }
    design->Elements = std::move(elements);
    design->SetName("Bench fortress");
    design->Value = 812.5f;
    design->TotalDurability = 4200.0f;
    return {design};
}

template <class T, class Set = VersionedApiSet<T>>
CacheType Make(const std::string& name, std::vector<std::shared_ptr<T>> samples,
               std::optional<std::vector<std::shared_ptr<T>>> StaticDataCollections::*collection = nullptr) {
    std::map<std::int32_t, std::shared_ptr<T>> map;
    for (int i = 0; i < kEntitiesPerFile; ++i) {
        auto clone = std::make_shared<T>(*samples[static_cast<std::size_t>(i) % samples.size()]);
        clone->SetId(i + 1);
        map[i + 1] = clone;
    }
    std::vector<std::shared_ptr<T>> changes;
    for (int i = 0; i < kChangedPerType; ++i) {
        auto changed = std::make_shared<T>(*map[i * 7 + 1]);
        changed->SetRowVersion(5000 + i);
        if (i == kChangedPerType - 1) changed->SetAvailability(EntityAvailability::Deleted);
        changes.push_back(changed);
    }
    CacheType type;
    type.name = name;
    type.fileBytes = vx::TextFile::EncodeUtf16Le(Extensions::ToJson(map), true);
    type.read = [](const std::string& text) { return Extensions::ParseJson<std::map<std::int32_t, std::shared_ptr<T>>>(text).size(); };
    type.makeSet = [] { return std::make_shared<Set>(); };
    type.addChanges = [collection, changes](StaticDataCollections& delta) {
        if (collection != nullptr) delta.*collection = changes;
    };
    type.changesJson = [changes] { return Extensions::ToJson(changes); };
    return type;
}

const std::vector<CacheType>& Types() {
    static const std::vector<CacheType> types = {
        Make<Banner, UpdateableVersionedApiSet<Banner>>("Banner", Samples<Banner>("Banner"), &StaticDataCollections::Banners),
        Make<Block, UpdateableVersionedApiSet<Block>>("Block", Samples<Block>("Block"), &StaticDataCollections::Blocks),
        Make<BlockCategory>("BlockCategory", Samples<BlockCategory>("BlockCategory"), &StaticDataCollections::BlockCategories),
        Make<ColorSet, UpdateableVersionedApiSet<ColorSet>>("ColorSet", Samples<ColorSet>("ColorSet"), &StaticDataCollections::ColorSets),
        Make<FortressFull, UpdateableVersionedApiSet<FortressFull>>("FortressFull", FortressSamples()),
        Make<Joint, UpdateableVersionedApiSet<Joint>>("Joint", Samples<Joint>("Joint"), &StaticDataCollections::Joints),
        Make<Material, UpdateableVersionedApiSet<Material>>("Material", Samples<Material>("Material"), &StaticDataCollections::Materials),
        Make<News>("News", Samples<News>("News")),
        Make<Projectile>("Projectile", Samples<Projectile>("Projectile"), &StaticDataCollections::Projectiles),
        Make<Race>("Race", Samples<Race>("Race"), &StaticDataCollections::Races),
        Make<RuleModifier>("RuleModifier", Samples<RuleModifier>("RuleModifier"), &StaticDataCollections::RuleModifiers),
        Make<Shot>("Shot", Samples<Shot>("Shot"), &StaticDataCollections::Shots),
        Make<Skin>("Skin", Samples<Skin>("Skin"), &StaticDataCollections::Skins),
        Make<Weapon>("Weapon", Samples<Weapon>("Weapon"), &StaticDataCollections::Weapons),
    };
    return types;
}

std::size_t TotalFileBytes() {
    std::size_t total = 0;
    for (const auto& type : Types()) total += type.fileBytes.size();
    return total;
}

// The sets' own reading of the files: the UTF-16 text decoded and read into typed maps.
void BM_ReadCacheFiles(benchmark::State& state) {
    std::size_t entities = 0;
    for (auto _ : state) {
        entities = 0;
        for (const auto& type : Types()) entities += type.read(vx::TextFile::DecodeText(type.fileBytes));
    }
    state.counters["entities"] = static_cast<double>(entities);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TotalFileBytes()));
}
BENCHMARK(BM_ReadCacheFiles)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

// The reference: nlohmann-json parsing the same UTF-16 bytes into its own document.
void BM_PlainNlohmannParseOfTheSameBytes(benchmark::State& state) {
    std::vector<std::u16string> texts;
    for (const auto& type : Types()) {
        std::u16string text;
        for (std::size_t i = 2; i + 1 < type.fileBytes.size(); i += 2)
            text.push_back(static_cast<char16_t>(type.fileBytes[i] | (type.fileBytes[i + 1] << 8)));
        texts.push_back(std::move(text));
    }
    std::size_t entities = 0;
    for (auto _ : state) {
        entities = 0;
        for (const auto& text : texts) entities += nlohmann::json::parse(text).size();
    }
    state.counters["entities"] = static_cast<double>(entities);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TotalFileBytes()));
}
BENCHMARK(BM_PlainNlohmannParseOfTheSameBytes)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

// The sample static data as the server sends it, each file read into its records and, in the
// same iteration, parsed by nlohmann-json into its own document; "ratio" is the read's processor
// time over the parse's.
template <class T>
std::function<std::size_t(const std::string&)> SampleReader() {
    return [](const std::string& text) { return Extensions::ParseJson<std::vector<std::shared_ptr<T>>>(text).size(); };
}

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_SampleStaticDataReadAgainstPlainParse(benchmark::State& state) {
    const std::vector<std::pair<std::string, std::function<std::size_t(const std::string&)>>> readers = {
        {"Banner", SampleReader<Banner>()},       {"Block", SampleReader<Block>()},
        {"BlockCategory", SampleReader<BlockCategory>()}, {"ColorSet", SampleReader<ColorSet>()},
        {"Joint", SampleReader<Joint>()},         {"Material", SampleReader<Material>()},
        {"News", SampleReader<News>()},           {"Projectile", SampleReader<Projectile>()},
        {"Race", SampleReader<Race>()},           {"RuleModifier", SampleReader<RuleModifier>()},
        {"Shot", SampleReader<Shot>()},           {"Skin", SampleReader<Skin>()},
        {"Weapon", SampleReader<Weapon>()},
    };
    std::vector<std::string> texts;
    std::size_t bytes = 0;
    for (const auto& [name, read] : readers) {
        const auto file = vx::TextFile::ReadAllBytes(fs::path(VX_SAMPLE_DATA_DIR) / (name + ".json"));
        texts.emplace_back(file.begin(), file.end());
        bytes += file.size();
    }
    // Enough rounds of each in one iteration that the clock's grain does not count.
    constexpr int kRounds = 20;
    double readTime = 0.0, parseTime = 0.0;
    std::size_t records = 0, values = 0;
    for (auto _ : state) {
        auto read = [&] {
            const double start = ThreadSeconds();
            for (int round = 0; round < kRounds; ++round)
                for (std::size_t i = 0; i < texts.size(); ++i) records += readers[i].second(texts[i]);
            readTime += ThreadSeconds() - start;
        };
        auto parse = [&] {
            const double start = ThreadSeconds();
            for (int round = 0; round < kRounds; ++round)
                for (const auto& text : texts) values += nlohmann::json::parse(text).size();
            parseTime += ThreadSeconds() - start;
        };
        // Each goes first on every other iteration, so that neither gains from the order.
        if (state.iterations() % 2 == 0) {
            read();
            parse();
        } else {
            parse();
            read();
        }
    }
    const double rounds = static_cast<double>(state.iterations()) * kRounds;
    state.counters["read_us"] = readTime / rounds * 1e6;
    state.counters["parse_us"] = parseTime / rounds * 1e6;
    state.counters["ratio"] = parseTime > 0.0 ? readTime / parseTime : 0.0;
    state.counters["records"] = static_cast<double>(records) / rounds;
    state.SetBytesProcessed(static_cast<std::int64_t>(rounds * static_cast<double>(bytes)));
}
BENCHMARK(BM_SampleStaticDataReadAgainstPlainParse)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The whole road through the real sets, in a headless engine over a data folder of its own.
class HeadlessData {
public:
    HeadlessData() : _folder(fs::temp_directory_path() / ("vx-static-data-bench-" + std::to_string(::getpid()))) {
        fs::remove_all(_folder);
        fs::create_directories(_folder / "DataCache");
        ::setenv("VEXLINGS_DATA_DIR", _folder.c_str(), 1);
        Engine::Prefs::Store().Unload();
        Vexlings::Game::Utils::FirstScene::Register(false);
        _driver = std::make_unique<Engine::HeadlessDriver>(
            Vexlings::Game::Utils::ToString(Vexlings::Game::Utils::Scene::QuarnetSplashScreen));
        _driver->RunFrames(2);
    }
    ~HeadlessData() {
        _driver.reset();
        ::unsetenv("VEXLINGS_DATA_DIR");
        fs::remove_all(_folder);
    }

    void WriteFiles() const {
        for (const auto& type : Types()) vx::TextFile::WriteAllBytes(_folder / "DataCache" / (type.name + ".cache"), type.fileBytes);
    }

    // Starts one routine per set and runs frames, the workers finishing between them, until all ended.
    template <class Start>
    void RunAll(const std::vector<std::shared_ptr<VersionedApiSetBase>>& sets, Start start) {
        std::vector<std::shared_ptr<Callbacks<bool>>> handlers;
        for (const auto& set : sets) {
            auto callbacks = std::make_shared<Callbacks<bool>>();
            co::Async::Start([set, start](bool, std::shared_ptr<Callbacks<bool>> cb) { return start(*set, cb); }, false, callbacks);
            handlers.push_back(callbacks);
        }
        _driver->RunUntil(
            [&] {
                ++Frames;
                Engine::ThreadPool::Shared().WaitIdle();
                for (const auto& handler : handlers)
                    if (!handler->IsEnded()) return false;
                return true;
            },
            10000);
        for (const auto& handler : handlers)
            if (handler->HasFailed()) throw std::runtime_error("a set's load failed");
    }

    int Frames = 0;

private:
    fs::path _folder;
    std::unique_ptr<Engine::HeadlessDriver> _driver;
};

// The server's delta as JSON: ten changed entities per type in the reply's lists.
std::string DeltaReply() {
    nlohmann::json reply = nlohmann::json::object();
    for (const auto& type : Types())
        if (type.name != "News" && type.name != "FortressFull")
            reply[type.name == "BlockCategory" ? "BlockCategories" : type.name + "s"] = nlohmann::json::parse(type.changesJson());
    reply["version"] = 5009;
    return reply.dump();
}

// The cache stage alone, or (`merge`) followed by the server delta, its files written back.
void LoadThroughTheSets(benchmark::State& state, bool merge) {
    HeadlessData engine;
    Vexlings::Game::Data::GameData::SetTryToGetFreshDataOnline(false);
    const std::string replyText = DeltaReply();
    std::size_t held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine.WriteFiles();
        std::vector<std::shared_ptr<VersionedApiSetBase>> sets;
        for (const auto& type : Types()) sets.push_back(type.makeSet());
        state.ResumeTiming();
        engine.RunAll(sets, [](VersionedApiSetBase& set, std::shared_ptr<Callbacks<bool>> cb) { return set.LoadFromCache(false, cb); });
        if (merge) {
            auto delta = std::make_shared<const StaticDataCollections>(Extensions::ParseJson<StaticDataCollections>(replyText));
            engine.RunAll(sets, [delta](VersionedApiSetBase& set, std::shared_ptr<Callbacks<bool>> cb) {
                return set.LoadOnlineData(delta, cb);
            });
        }
        held = 0;
        for (const auto& set : sets) held += set->GetAllEntities(set->EntityType(), false).size();
    }
    state.counters["entities_held"] = static_cast<double>(held);
    state.counters["frames"] = static_cast<double>(engine.Frames) / static_cast<double>(state.iterations());
}

void BM_LoadFourteenCacheFiles(benchmark::State& state) { LoadThroughTheSets(state, false); }
BENCHMARK(BM_LoadFourteenCacheFiles)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->ComputeStatistics("min", Fastest);

void BM_LoadFourteenCacheFilesAndMergeADelta(benchmark::State& state) { LoadThroughTheSets(state, true); }
BENCHMARK(BM_LoadFourteenCacheFilesAndMergeADelta)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->ComputeStatistics("min", Fastest);

} // namespace
