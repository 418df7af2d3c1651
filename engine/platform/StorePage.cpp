/*
 * Stands in for a device's app store: opening a page notes the address in memory and, when a file
 * is set, as a JSON line, then queues the close report on the main-thread dispatcher. Callers
 * reach the implementation through a shared slot, whose factory builds this one over a file in the
 * persistent data folder.
 */
#include "engine/platform/StorePage.h"

#include "engine/core/Application.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/platform/AnalyticsEventLog.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/ServiceSlot.h"

namespace Engine {

LocalStorePage::LocalStorePage(std::filesystem::path requestsFile) : _requestsFile(std::move(requestsFile)) {}

void LocalStorePage::OpenInAppStore(const std::string& url) {
    std::shared_ptr<std::function<void()>> closed;
    {
        std::lock_guard lock(_mutex);
        _requests.push_back(url);
        if (!_requestsFile.empty())
            AppendJsonLine(_requestsFile, AnalyticsEventLog::ToJson({"store", "open", {{"url", url}}}));
        // Take the handler under the lock but call it later without it, so that a handler may
        // itself open a page or set a new handler without deadlocking.
        closed = _closed;
    }
    // Nothing is shown on this machine: the page is gone by the next frame.
    MainThreadDispatcher::Enqueue([closed] {
        if (closed && *closed) (*closed)();
    });
}

void LocalStorePage::SetClosedHandler(std::function<void()> handler) {
    std::lock_guard lock(_mutex);
    // A new shared function replaces the old one instead of changing it in place: a close report
    // already queued still calls the handler that was set when its page was opened.
    _closed = std::make_shared<std::function<void()>>(std::move(handler));
}

std::vector<std::string> LocalStorePage::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

namespace {
ServiceSlot<StorePage> g_instance([]() -> std::shared_ptr<StorePage> {
    return std::make_shared<LocalStorePage>(std::filesystem::path(Application::persistentDataPath()) /
                                            "StorePageRequests.jsonl");
});
} // namespace

std::shared_ptr<StorePage> StorePage::Instance() { return g_instance.Get(); }

void StorePage::SetInstance(std::shared_ptr<StorePage> page) { g_instance.Set(std::move(page)); }

} // namespace Engine
