#include "engine/platform/MediaGallery.h"

#include "engine/core/Application.h"

#include <system_error>

namespace Engine {

namespace {

std::mutex g_instanceLock;
std::shared_ptr<MediaGallery> g_instance;

// A name of one path element: no folder separators, no way up, nothing hidden.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.front() == '.') return false;
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

} // namespace

std::shared_ptr<MediaGallery> MediaGallery::Instance() {
    std::lock_guard guard(g_instanceLock);
    if (!g_instance) g_instance = std::make_shared<LocalMediaGallery>();
    return g_instance;
}

void MediaGallery::SetInstance(std::shared_ptr<MediaGallery> gallery) {
    std::lock_guard guard(g_instanceLock);
    g_instance = std::move(gallery);
}

LocalMediaGallery::LocalMediaGallery(std::filesystem::path folder) : _folder(std::move(folder)) {}

std::filesystem::path LocalMediaGallery::Folder() const {
    return _folder.empty() ? std::filesystem::path(Application::persistentDataPath()) / "Gallery" : _folder;
}

void LocalMediaGallery::SaveVideoToGallery(const std::filesystem::path& file, const std::string& album,
                                           const std::string& fileName, std::function<void(const std::string&)> done) {
    std::string error;
    if (!IsPlainName(album) || !IsPlainName(fileName)) {
        error = "Invalid album or file name";
    } else {
        const auto target = Folder() / album / fileName;
        std::error_code code;
        std::filesystem::create_directories(target.parent_path(), code);
        if (!code) std::filesystem::copy_file(file, target, std::filesystem::copy_options::overwrite_existing, code);
        if (code) {
            error = code.message();
        } else {
            std::lock_guard guard(_lock);
            _saved.push_back(target);
        }
    }
    if (done) done(error);
}

void LocalMediaGallery::Share(const ShareRequest& request) {
    std::lock_guard guard(_lock);
    _shares.push_back(request);
}

std::vector<std::filesystem::path> LocalMediaGallery::SavedFiles() const {
    std::lock_guard guard(_lock);
    return _saved;
}

std::vector<MediaGallery::ShareRequest> LocalMediaGallery::ShareRequests() const {
    std::lock_guard guard(_lock);
    return _shares;
}

} // namespace Engine
