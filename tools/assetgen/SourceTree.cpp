/*
 * Reads bundle descriptions and recipes from JSON and flattens them into plain asset lists. Read
 * loads every recipe first, then passes each bundle's list to an Expander, which replaces every
 * "use" item with the recipe's assets after Substitute has filled in the parameters. Recipes may
 * use other recipes, so Expand calls itself with a depth limit. Names and paths are checked for
 * duplicates after expansion, and files and bundles are sorted so that the result does not depend
 * on the file system.
 */
#include "tools/assetgen/SourceTree.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace Vexlings::Tools::AssetGen {

namespace {

namespace fs = std::filesystem;

struct Recipe {
    Json params; // name -> default (null: required)
    // Kept as written, references included. Substitute builds a new copy for each use, so one
    // recipe can serve many sets of values.
    Json assets;
    std::string origin;
};

[[noreturn]] void Fail(const std::string& origin, const std::string& what) { throw std::runtime_error(origin + ": " + what); }

Json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) Fail(file.string(), "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    try {
        // The last two arguments turn on exceptions and the skipping of comments. The catch below
        // rethrows parse errors with the file name in front.
        return Json::parse(text.str(), nullptr, true, true);
    } catch (const Json::exception& e) {
        Fail(file.string(), e.what());
    }
}

std::vector<fs::path> JsonFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    // A missing folder counts as empty, so a tree without recipes is still read.
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // A fixed order, whatever the file system lists first.
    std::sort(files.begin(), files.end());
    return files;
}

// Texts go in without quotes, which dump would add; other values are written as JSON, so 3 becomes
// "3".
std::string TextOf(const Json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

// A text that is one parameter reference and nothing else.
bool IsLoneParameter(const Json& value) {
    if (!value.is_string()) return false;
    const std::string& text = value.get_ref<const std::string&>();
    // The size test rules out an empty "${}", and the search from position 2 rules out "${a}${b}",
    // which also begins and ends like a single reference.
    return text.size() > 3 && text.starts_with("${") && text.ends_with("}") && text.find("${", 2) == std::string::npos;
}

// Replaces the parameter references in every text of `value`.
Json Substitute(const Json& value, const Json& with, const std::string& origin) {
    // Inserted values are not searched again, so a "${" inside a given value stays as it is.
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (IsLoneParameter(value)) {
            // Drops the two characters in front and the one behind: "${name}" has 7, and 4 remain.
            // The value is returned with its own type, so a number stays a number.
            const std::string name = text.substr(2, text.size() - 3);
            if (!with.contains(name)) Fail(origin, "the recipe has no parameter '" + name + "'");
            return with[name];
        }
        std::string out;
        std::size_t pos = 0;
        while (true) {
            const std::size_t start = text.find("${", pos);
            if (start == std::string::npos) break;
            const std::size_t end = text.find('}', start);
            if (end == std::string::npos) Fail(origin, "unterminated parameter in '" + text + "'");
            // In "a${x}b" start is 1 and end is 4, so the name is the single character at 3. With
            // x = 7, out becomes "a7", pos moves to 5, and the rest "b" is added after the loop.
            const std::string name = text.substr(start + 2, end - start - 2);
            if (!with.contains(name)) Fail(origin, "the recipe has no parameter '" + name + "'");
            out += text.substr(pos, start - pos) + TextOf(with[name]);
            pos = end + 1;
        }
        return out + text.substr(pos);
    }
    if (value.is_array()) {
        // A list given for a lone parameter item is spliced in its place: a recipe's fixed items
        // and the ones a bundle adds make one list.
        Json out = Json::array();
        for (const auto& item : value) {
            Json substituted = Substitute(item, with, origin);
            // Looks at the item as written, not at the result, so only a reference is spliced.
            // With more = ["b", "c"], ["a", "${more}"] gives ["a", "b", "c"], while [["${more}"]]
            // keeps its inner list. An empty list adds nothing.
            if (IsLoneParameter(item) && substituted.is_array())
                for (auto& spliced : substituted) out.push_back(std::move(spliced));
            else out.push_back(std::move(substituted));
        }
        return out;
    }
    if (value.is_object()) {
        Json out = Json::object();
        // Only values are substituted; a reference in a key stays as text.
        for (const auto& [key, item] : value.items()) out[key] = Substitute(item, with, origin);
        return out;
    }
    return value;
}

// Holds a reference to the recipe map, which must outlive it. As the map is complete before the
// first Expand, recipes can use each other whatever the order of their files.
class Expander {
public:
    explicit Expander(const std::map<std::string, Recipe>& recipes) : _recipes(recipes) {}

    void Expand(const Json& list, const std::string& origin, std::vector<AssetSource>& out, int depth = 0) const {
        if (!list.is_array()) Fail(origin, "\"assets\" must be a list");
        // Stops a recipe that uses itself, directly or through others. The bundle's own list is
        // depth 0, so eight nested uses pass and the ninth fails.
        if (depth > 8) Fail(origin, "recipes use each other too deeply");
        for (const auto& item : list) {
            if (!item.is_object()) Fail(origin, "every asset is an object");
            if (item.contains("use")) {
                const std::string name = item["use"].get<std::string>();
                const auto recipe = _recipes.find(name);
                if (recipe == _recipes.end()) Fail(origin, "there is no recipe '" + name + "'");
                const Json given = item.value("with", Json::object());
                Json with = Json::object();
                for (const auto& [param, fallback] : recipe->second.params.items()) {
                    // A given value wins over the default, even when it is null; a null default
                    // marks a parameter that has to be given.
                    if (given.contains(param)) with[param] = given[param];
                    else if (!fallback.is_null()) with[param] = fallback;
                    else Fail(origin, "the recipe '" + name + "' needs the parameter '" + param + "'");
                }
                // The reverse check: without it a misspelt parameter would be dropped and the
                // default used silently.
                for (const auto& [param, value] : given.items())
                    if (!recipe->second.params.contains(param))
                        Fail(origin, "the recipe '" + name + "' has no parameter '" + param + "'");
                const std::string where = origin + " (recipe " + name + ")";
                // Substitution comes before the recursion, so a nested "use" sees its name and its
                // "with" values already filled in. The results are appended to the same list,
                // which keeps the written order.
                Expand(Substitute(recipe->second.assets, with, where), where, out, depth + 1);
                continue;
            }
            if (!item.contains("path") || !item["path"].is_string()) Fail(origin, "an asset without a \"path\"");
            out.push_back({item["path"].get<std::string>(), item, origin});
        }
    }

private:
    const std::map<std::string, Recipe>& _recipes;
};

bool IsBundleName(const std::string& name) {
    // The empty test must come first, as front and back are undefined on an empty text. "ui.icons"
    // passes; ".ui", "ui." and "UI" do not.
    if (name.empty() || name.front() == '.' || name.back() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
    });
}

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

std::vector<BundleSource> SourceTree::Read(const fs::path& root) {
    std::map<std::string, Recipe> recipes;
    for (const auto& file : JsonFiles(root / "recipes")) {
        const Json json = ReadJson(file);
        // Only the file name counts, not its folder: recipes/props/tree.json is used as "tree".
        const std::string name = file.stem().string();
        if (!json.contains("assets")) Fail(file.string(), "a recipe lists its \"assets\"");
        recipes[name] = Recipe{json.value("params", Json::object()), json["assets"], file.string()};
    }

    const Expander expander(recipes);
    std::vector<BundleSource> bundles;
    std::set<std::string> names;
    for (const auto& file : JsonFiles(root / "bundles")) {
        const Json json = ReadJson(file);
        std::vector<Json> described;
        if (json.contains("bundles")) {
            for (const auto& bundle : json["bundles"]) described.push_back(bundle);
        } else {
            Json bundle = json;
            // The file name stands in only for a file that holds a single bundle. In a list, an
            // entry without a name gets an empty one and fails the name check below.
            if (!bundle.contains("bundle")) bundle["bundle"] = file.stem().string();
            described.push_back(bundle);
        }
        for (const auto& description : described) {
            BundleSource bundle;
            bundle.origin = file.string();
            bundle.name = description.value("bundle", std::string());
            if (!IsBundleName(bundle.name)) Fail(bundle.origin, "'" + bundle.name + "' is not a bundle name");
            if (!names.insert(bundle.name).second) Fail(bundle.origin, "the bundle '" + bundle.name + "' is described twice");
            expander.Expand(description.value("assets", Json::array()), bundle.origin, bundle.assets);
            // Paths are compared in lower case, so "Icons/A" and "icons/a" clash, and assets made
            // by recipes are included. The stored path keeps its own case.
            std::set<std::string> paths;
            for (const auto& asset : bundle.assets)
                if (!paths.insert(Lower(asset.path)).second)
                    Fail(asset.origin, "the path '" + asset.path + "' is used twice in " + bundle.name);
            bundles.push_back(std::move(bundle));
        }
    }
    std::sort(bundles.begin(), bundles.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return bundles;
}

} // namespace Vexlings::Tools::AssetGen
