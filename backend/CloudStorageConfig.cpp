/*
 * Builds the two places of a user file from its category and name: the address in the store and
 * the path of the local copy. Both take the folder from FolderOf and refuse an empty name, so they
 * stay parallel. Nothing is opened or created here; the results are only text.
 */
#include "backend/CloudStorageConfig.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Application.h"
#include "engine/platform/BuildSettings.h"

#include <filesystem>

namespace Vexlings::Game::ApiProxy {

namespace {

void RequireFileName(std::string_view fileName) {
    if (fileName.empty()) throw vx::ArgumentException("A stored file needs a name", "fileName");
}

} // namespace

std::string CloudStorageConfig::MainStorageUrl() {
    std::string host = Engine::BuildSettings::Get(kStorageHostSetting);
    if (host.empty()) {
        // The development backend serves the container next to the API, so the API host is the default.
        host = ApiConfig::Urls::Main();
        // Cuts the last 4 characters by length, so it relies on the API address ending in "/api".
        host.resize(host.size() - std::string_view("/api").size());
    }
    while (!host.empty() && host.back() == '/') host.pop_back();
    // Trailing slashes are gone by now, so a host set as "h//" gives "h/user-data".
    return host + "/" + MainContainer;
}

// Renaming a folder moves both the stored files and the cached ones, so files saved under the old
// name are no longer found.
std::string_view CloudStorageConfig::FolderOf(BlobCategory category) {
    switch (category) {
    case BlobCategory::FortressImage: return "fortress-image";
    case BlobCategory::VocalMessage: return "vocal-message";
    }
    throw vx::ArgumentOutOfRangeException("category", vx::Format("Unknown blob category {0}", static_cast<int>(category)));
}

std::string CloudStorageConfig::GetResourceRelativeUrl(BlobCategory category, std::string_view fileName) {
    RequireFileName(fileName);
    return std::string(FolderOf(category)) + "/" + std::string(fileName);
}

ParameterlessApiEndpoint CloudStorageConfig::GetResourceAbsoluteUrl(BlobCategory category, std::string_view fileName,
                                                                    ErrorHandlingAction errorAction, HttpMethod method) {
    // The file "a.png" of FortressImage ends in "/user-data/fortress-image/a.png".
    return ParameterlessApiEndpoint(MainStorageUrl() + "/" + GetResourceRelativeUrl(category, fileName), method,
                                    errorAction, false, false);
}

std::string CloudStorageConfig::GetLocalCachePath(BlobCategory category, std::string_view fileName) {
    RequireFileName(fileName);
    // The name must stay one file of the category's folder, whatever the server called it.
    if (fileName.find('/') != std::string_view::npos || fileName == "." || fileName == "..")
        throw vx::ArgumentException(vx::Format("'{0}' is not a plain file name", fileName), "fileName");
    // Joining a path that begins with a slash would discard everything before it, which is one
    // reason the name is checked first.
    const std::filesystem::path path = std::filesystem::path(Engine::Application::persistentDataPath()) / "HTTPCache" /
                                       std::string(FolderOf(category)) / std::string(fileName);
    return path.string();
}

} // namespace Vexlings::Game::ApiProxy
