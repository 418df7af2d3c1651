#pragma once
// The content sources under assets/src: bundle descriptions (bundles/*.json, one bundle or a list of
// bundles a file) and recipes (recipes/*.json), asset lists with parameters that descriptions use
// many times over ("use": recipe, "with": values). Every "${name}" in a recipe is replaced by the
// value given for that parameter: a text that is only the reference takes the value as it is
// (number, list, ...), except that a list given for a list item is spliced into that list; any
// other text gets it written out. JSON files may carry comments.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace Vexlings::Tools::AssetGen {

using Json = nlohmann::ordered_json;

// One asset to make: its full path in the bundle and its description.
struct AssetSource {
    std::string path;
    Json description;
    // Where it was written, for messages.
    std::string origin;
};

struct BundleSource {
    std::string name;
    std::vector<AssetSource> assets;
    std::string origin;
};

class SourceTree {
public:
    // Reads every description and recipe under `root`; std::runtime_error naming the file for any
    // fault (malformed JSON, an unknown recipe or parameter, a bundle name that is not lower case
    // letters, digits, "_" and ".", a bundle described twice, an asset path used twice in a bundle).
    static std::vector<BundleSource> Read(const std::filesystem::path& root);
};

} // namespace Vexlings::Tools::AssetGen
