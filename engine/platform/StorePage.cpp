#include "engine/platform/StorePage.h"

#include "engine/core/Application.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/platform/AnalyticsEventLog.h"

#include <fstream>

namespace Engine {

LocalStorePage::LocalStorePage(std::filesystem::path requestsFile) : _requestsFile(std::move(requestsFile)) {}

void LocalStorePage::OpenInAppStore(const std::string& url) {
    std::shared_ptr<std::function<void()>> closed;
    {
        std::lock_guard lock(_mutex);
        _requests.push_back(url);
        if (!_requestsFile.empty()) {
            std::error_code error;
            if (_requestsFile.has_parent_path()) std::filesystem::create_directories(_requestsFile.parent_path(), error);
            std::ofstream out(_requestsFile, std::ios::app);
            if (out) out << AnalyticsEventLog::ToJson({"store", "open", {{"url", url}}}) << '\n';
        }
        closed = _closed;
    }
    // Nothing is shown on this machine: the page is gone by the next frame.
    MainThreadDispatcher::Enqueue([closed] {
        if (closed && *closed) (*closed)();
    });
}

void LocalStorePage::SetClosedHandler(std::function<void()> handler) {
    std::lock_guard lock(_mutex);
    _closed = std::make_shared<std::function<void()>>(std::move(handler));
}

std::vector<std::string> LocalStorePage::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

namespace {
std::mutex g_storeLock;
std::shared_ptr<StorePage>& Current() {
    static std::shared_ptr<StorePage> current;
    return current;
}
} // namespace

std::shared_ptr<StorePage> StorePage::Instance() {
    std::lock_guard lock(g_storeLock);
    if (!Current())
        Current() = std::make_shared<LocalStorePage>(std::filesystem::path(Application::persistentDataPath()) /
                                                     "StorePageRequests.jsonl");
    return Current();
}

void StorePage::SetInstance(std::shared_ptr<StorePage> page) {
    std::lock_guard lock(g_storeLock);
    Current() = std::move(page);
}

} // namespace Engine
