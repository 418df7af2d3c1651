#include "utils/io/TextureReader.h"

#include "backend/RestClient.h"
#include "runtime/routines/Async.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Debug.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/ThreadPool.h"
#include "engine/render/Texture2D.h"

#include <cctype>
#include <exception>
#include <optional>
#include <string_view>
#include <utility>

namespace Vexlings::Game::Utils {

namespace {

using Coroutines::StepSequence;
using TexturePtr = vx::ObjectRef<Engine::Texture2D>;

// What the worker hands back: the texture, or nothing when the file could not be read.
struct Download {
    vx::ObjectRef<Engine::AsyncOperation> operation = vx::MakeObject<Engine::AsyncOperation>();
    TexturePtr texture;
};

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The host of an http(s) URL, lower case, without user, port or the brackets of an IPv6 address.
std::string HostOf(std::string_view url) {
    std::string_view rest = url.substr(url.find("://") + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
    if (rest.starts_with('[')) return LowerCase(rest.substr(1, rest.find(']') - 1));
    return LowerCase(rest.substr(0, rest.find(':')));
}

bool IsLoopbackHost(const std::string& host) { return host == "localhost" || host == "127.0.0.1" || host == "::1"; }

// An http(s) URL the client may download from: any host over https (certificates verified), plain
// http only on this machine. None for other texts; a refused http host is logged.
std::optional<std::string> WebUrl(std::string_view uri) {
    const std::string lower = LowerCase(uri.substr(0, 8));
    if (lower.starts_with("https://")) return std::string(uri);
    if (!lower.starts_with("http://")) return std::nullopt;
    if (IsLoopbackHost(HostOf(uri))) return std::string(uri);
    Engine::Debug::LogWarning(vx::Format("Textures are downloaded over https only, except from this machine: {0}", uri));
    return std::nullopt;
}

// The local path a "file:" URI names (percent escapes decoded), the text itself when it has no
// scheme, or none for other schemes.
std::optional<std::string> LocalPath(std::string_view uri) {
    constexpr std::string_view kFileScheme = "file:";
    if (uri.size() >= kFileScheme.size()) {
        std::string scheme(uri.substr(0, kFileScheme.size()));
        for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (scheme == kFileScheme) {
            std::string_view rest = uri.substr(kFileScheme.size());
            if (rest.starts_with("//")) {
                rest.remove_prefix(2);
                // An authority other than the local host is not a file of this machine.
                const auto slash = rest.find('/');
                const std::string_view host = rest.substr(0, slash);
                if (!host.empty() && host != "localhost") return std::nullopt;
                rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
            }
            std::string path;
            for (std::size_t i = 0; i < rest.size(); ++i) {
                if (rest[i] == '%' && i + 2 < rest.size() && HexValue(rest[i + 1]) >= 0 && HexValue(rest[i + 2]) >= 0) {
                    path += static_cast<char>(HexValue(rest[i + 1]) * 16 + HexValue(rest[i + 2]));
                    i += 2;
                } else {
                    path += rest[i];
                }
            }
            return path;
        }
    }
    const auto colon = uri.find(':');
    const auto slash = uri.find('/');
    if (colon != std::string_view::npos && colon > 1 && (slash == std::string_view::npos || colon < slash))
        return std::nullopt;
    return std::string(uri);
}

StepSequence<TexturePtr> Load(std::string path, std::shared_ptr<Battlefield::GUI::Callbacks<TexturePtr>>,
                              bool throwIfNotFound) {
    TexturePtr texture;
    std::exception_ptr cause;
    if (const auto url = WebUrl(path)) {
        // The image is decoded on the worker. The request lives as long as this routine: it is
        // released (and stopped) whichever way the routine ends.
        const auto transfer =
            ApiProxy::rest_detail::HttpTransfer::Download(*url, [url = *url](const std::string& body) -> std::shared_ptr<void> {
                return std::make_shared<TexturePtr>(Engine::Texture2D::LoadFromMemory(body.data(), body.size(), url));
            });
        while (!transfer->IsDone()) co_yield Coroutines::NextStep{};
        try {
            transfer->ThrowIfFailed();
            if (const auto fetched = std::static_pointer_cast<TexturePtr>(transfer->ReadValue())) texture = *fetched;
        } catch (...) {
            cause = std::current_exception();
        }
    } else if (const auto local = LocalPath(path)) {
        auto download = std::make_shared<Download>();
        const std::string file = *local;
        const bool queued = Engine::ThreadPool::Shared().QueueUserWorkItem([download, file] {
            TexturePtr read;
            try {
                read = Engine::Texture2D::LoadFromFile(file);
            } catch (...) {
                read.reset();
            }
            Engine::MainThreadDispatcher::Enqueue([download, read] {
                download->texture = read;
                download->operation->Complete();
            });
        });
        if (queued) co_yield download->operation;
        texture = download->texture;
    }
    if (!texture.alive()) {
        if (throwIfNotFound)
            throw vx::FileNotFoundException(
                "Unable to load specified file",
                cause ? cause : std::make_exception_ptr(vx::IOException("The file '" + path + "' could not be read.")));
        co_return;
    }
    co_yield texture;
}

} // namespace

TextureReader::Routine TextureReader::LoadAsync(std::string path, TextureCallbacks callbacks) const {
    const bool throwIfNotFound = _throwIfNotFound;
    auto routine = [throwIfNotFound](std::string uri, std::shared_ptr<Battlefield::GUI::Callbacks<TexturePtr>> handler) {
        return Load(std::move(uri), std::move(handler), throwIfNotFound);
    };
    return Coroutines::Async::Start(std::move(routine), std::move(path), std::move(callbacks),
                                    Coroutines::SchedulerSegment::FrameUpdate);
}

} // namespace Vexlings::Game::Utils
