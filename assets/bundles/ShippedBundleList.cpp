#include "assets/bundles/ShippedBundleList.h"

#include "base/errors/Exception.h"
#include "engine/core/Application.h"
#include "engine/core/Loop.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>

namespace Vexlings::Game::Utils {

namespace {

std::mutex g_lock;
std::optional<std::vector<std::string>> g_names;
// The bundle folder as a canonical path, worked out on the first resolution after a reset: like the
// list, it belongs to the streaming-assets folder of the run (another folder comes with a Reset).
std::optional<std::filesystem::path> g_folder;

bool IsBundleName(std::string_view name) {
    if (name.empty() || name.front() == '.' || name.back() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
    });
}

const bool g_resetHooked = (Engine::Loop::AddResetHook([] { ShippedBundleList::Reset(); }), true);

} // namespace

std::string ShippedBundleList::Folder() { return Engine::Application::streamingAssetsPath() + "/AssetBundles"; }

const std::vector<std::string>& ShippedBundleList::Names() {
    std::lock_guard lock(g_lock);
    if (!g_names) {
        std::vector<std::string> names;
        std::ifstream in(Folder() + "/" + kFileName);
        for (std::string line; std::getline(in, line);) {
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
            // A malformed line names nothing that could be opened.
            if (IsBundleName(line)) names.push_back(line);
        }
        std::sort(names.begin(), names.end());
        g_names = std::move(names);
    }
    return *g_names;
}

bool ShippedBundleList::Contains(std::string_view bundleName) {
    const auto& names = Names();
    return IsBundleName(bundleName) && std::binary_search(names.begin(), names.end(), bundleName);
}

std::string ShippedBundleList::ResolveFile(std::string_view bundleName) {
    if (!Contains(bundleName))
        throw vx::ArgumentException("'" + std::string(bundleName) + "' is not one of the shipped asset bundles",
                                    "bundleName");
    std::string folder;
    {
        std::lock_guard lock(g_lock);
        if (!g_folder) g_folder = std::filesystem::weakly_canonical(Folder());
        folder = g_folder->native();
    }
    // The folder is canonical and a listed name is one plain file name (no separator, no "." or
    // ".." part), so the file's path is canonical as it stands unless the file is itself a link:
    // only a link, or a file whose kind cannot be told, is resolved through the folders again.
    std::string file = std::move(folder);
    const std::size_t folderLength = file.size();
    if (!file.empty() && file.back() != '/') file += '/';
    file += bundleName;
    std::error_code error;
    const auto kind = std::filesystem::symlink_status(file, error).type();
    if (kind != std::filesystem::file_type::symlink && !(error && kind != std::filesystem::file_type::not_found)) return file;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(file);
    // A listed name is a plain file name already; this keeps a tampered list from reaching out.
    if (resolved.parent_path() != std::filesystem::path(file.substr(0, folderLength)))
        throw vx::ArgumentException("'" + std::string(bundleName) + "' is not one of the shipped asset bundles",
                                    "bundleName");
    return resolved.string();
}

void ShippedBundleList::Reset() {
    std::lock_guard lock(g_lock);
    g_names.reset();
    g_folder.reset();
}

} // namespace Vexlings::Game::Utils
