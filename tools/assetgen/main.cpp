// The content generator: turns the descriptions under assets/src into the asset bundles of the
// streaming-assets folder, and lists the shipped bundles in "AssetBundles/AssetBundles.list".
// Usage: vx_assetgen <assets/src> <StreamingAssets>. Bundles whose bytes did not change are left
// untouched; bundle files of bundles no longer described are removed.

#include "tools/assetgen/BundleWriter.h"
#include "tools/assetgen/SourceTree.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace Vexlings::Tools::AssetGen;

constexpr const char* kListName = "AssetBundles.list";

bool SameContent(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::error_code error;
    if (!fs::is_regular_file(file, error) || fs::file_size(file, error) != bytes.size()) return false;
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> existing((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return existing == bytes;
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    const fs::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + temporary.string());
    }
    fs::rename(temporary, file);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <assets/src> <StreamingAssets>\n", argv[0]);
        return 2;
    }
    try {
        const auto bundles = SourceTree::Read(argv[1]);
        const fs::path folder = fs::path(argv[2]) / "AssetBundles";
        fs::create_directories(folder);
        std::size_t written = 0, assets = 0, total = 0;
        std::string list;
        std::set<std::string> names;
        for (const auto& bundle : bundles) {
            const auto bytes = BundleWriter::Write(bundle);
            assets += bundle.assets.size();
            total += bytes.size();
            names.insert(bundle.name);
            list += bundle.name + "\n";
            const fs::path file = folder / bundle.name;
            if (SameContent(file, bytes)) continue;
            WriteFile(file, std::string(bytes.begin(), bytes.end()));
            ++written;
        }
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name != kListName && !names.contains(name)) fs::remove(entry.path());
        }
        // Written every time: the build compares its date with the sources'.
        WriteFile(folder / kListName, list);
        std::printf("asset bundles: %zu bundles, %zu assets, %zu KB (%zu rewritten)\n", bundles.size(), assets, total / 1024,
                    written);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vx_assetgen: %s\n", e.what());
        return 1;
    }
}
