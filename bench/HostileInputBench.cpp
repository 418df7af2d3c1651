// What hostile input costs the readers that once took quadratic time over it: the REST client's
// summary of an HTML error page that opens a paragraph at every few bytes of one line, and the
// bundle index check of entries that all share one name. Each runs at two sizes, eight times apart;
// the smaller is the reference of the larger. Target: the time per byte (per entry) of the larger
// within twice that of the smaller, where a quadratic reader takes eight times as long per byte.

#include "backend/RestClient.h"

#include "engine/assets/AssetBundleFile.h"
#include "engine/assets/AssetCodec.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

void BM_HtmlErrorPageSummary(benchmark::State& state) {
    const auto bytes = static_cast<std::size_t>(state.range(0));
    std::string page = "<HTML><title>Bad gateway</title>";
    while (page.size() < bytes) page += "<p>";
    page += "\n<p>Later.</p></HTML>";
    for (auto _ : state)
        benchmark::DoNotOptimize(Vexlings::Game::ApiProxy::rest_detail::FormatErrorMessageFromReturnedHtmlPage(page, "https://api"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(page.size()));
}
BENCHMARK(BM_HtmlErrorPageSummary)->Arg(1 << 20)->Arg(8 << 20)->Unit(benchmark::kMillisecond);

void BM_BundleIndexOfEntriesSharingOneName(benchmark::State& state) {
    const auto entries = static_cast<std::size_t>(state.range(0));
    std::vector<std::uint8_t> bytes{'V', 'X', 'A', 'B', Engine::AssetBundleFile::kVersion};
    Engine::AssetCodec::PutVarint(bytes, entries);
    for (std::size_t i = 0; i < entries; ++i) {
        Engine::AssetCodec::PutString(bytes, "f" + std::to_string(i) + "/Crate.png");
        Engine::AssetCodec::PutString(bytes, "t");
        bytes.push_back(0);
        Engine::AssetCodec::PutVarint(bytes, 0);
    }
    for (auto _ : state) benchmark::DoNotOptimize(Engine::AssetBundleFile::Parse(bytes));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(entries));
}
BENCHMARK(BM_BundleIndexOfEntriesSharingOneName)->Arg(25000)->Arg(200000)->Unit(benchmark::kMillisecond);

} // namespace
