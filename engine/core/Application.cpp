/*
 * Holds the program's global settings in one static state and turns requests into notifications.
 * Quit only notes the wish; ProcessQuit later puts it to the hooks, runs the quit phase and event,
 * and marks the program as ended. Focus and pause changes are stored first and then passed to
 * components through RunPhase. The folder lookups read the environment on each call, so a changed
 * variable takes effect at once.
 */
#include "engine/core/Application.h"

#include "engine/core/Debug.h"
#include "engine/core/EngineState.h"

#include "VexlingsVersion.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Engine {
namespace {

struct ApplicationState {
    int targetFrameRate = -1;
    bool quitRequested = false;
    bool hasQuit = false;
    int exitCode = 0;
    bool focused = true;
    bool paused = false;
    bool runInBackground = false;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::string version = VX_VERSION_TEXT;
    std::string streamingAssetsPath;
};

ApplicationState& A() {
    static ApplicationState state;
    return state;
}

// A folder that already exists is no error. On failure the path is still returned after the
// warning, so the caller meets the problem when it first uses the folder.
std::string EnsureFolder(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) Debug::LogWarning("Could not create the folder " + path.string() + ": " + ec.message());
    return path.string();
}

// A variable that is set but empty counts as unset. With HOME=/home/u and the fallback
// .local/share the result is /home/u/.local/share/vexlings; without HOME it is relative to the
// working directory.
std::filesystem::path HomeRelative(const char* xdgVariable, const char* fallback) {
    if (const char* xdg = std::getenv(xdgVariable); xdg && *xdg) return std::filesystem::path(xdg) / "vexlings";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / fallback / "vexlings";
}

} // namespace

int Application::targetFrameRate() { return A().targetFrameRate; }
// Zero and negative rates all become -1, so readers have one value to test for "no target".
void Application::SetTargetFrameRate(int fps) { A().targetFrameRate = fps <= 0 ? -1 : fps; }

// A repeated request before ProcessQuit runs replaces the exit code; once the quit is accepted the
// code is fixed.
void Application::Quit(int exitCode) {
    if (A().hasQuit) return;
    A().quitRequested = true;
    A().exitCode = exitCode;
}

bool Application::isQuitRequested() { return A().quitRequested || A().hasQuit; }
bool Application::hasQuit() { return A().hasQuit; }
int Application::exitCode() { return A().exitCode; }

bool Application::isFocused() { return A().focused; }

// The new value is stored before anyone is told, so a handler that reads isFocused sees it.
// Components hear of it before the focusChanged listeners.
void Application::SimulateFocus(bool hasFocus) {
    if (A().focused == hasFocus) return;
    A().focused = hasFocus;
    detail::RunPhase(ComponentPhase::ApplicationFocus, hasFocus);
    focusChanged.Invoke(hasFocus);
}

bool Application::isPaused() { return A().paused; }

void Application::SimulatePause(bool paused) {
    if (A().paused == paused) return;
    A().paused = paused;
    detail::RunPhase(ComponentPhase::ApplicationPause, paused);
}

std::string Application::persistentDataPath() {
    if (const char* dir = std::getenv("VEXLINGS_DATA_DIR"); dir && *dir) return EnsureFolder(dir);
    return EnsureFolder(HomeRelative("XDG_DATA_HOME", ".local/share"));
}

std::string Application::temporaryCachePath() {
    if (const char* dir = std::getenv("VEXLINGS_DATA_DIR"); dir && *dir)
        return EnsureFolder(std::filesystem::path(dir) / "cache");
    return EnsureFolder(HomeRelative("XDG_CACHE_HOME", ".cache"));
}

std::string Application::streamingAssetsPath() {
    if (!A().streamingAssetsPath.empty()) return A().streamingAssetsPath;
    if (const char* dir = std::getenv("VEXLINGS_STREAMING_ASSETS"); dir && *dir) return dir;
    std::error_code ec;
    // On Linux this link names the running binary, so the search does not depend on the working
    // directory. If it cannot be read, the relative folder at the end is used.
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        for (auto folder = executable.parent_path(); !folder.empty(); folder = folder.parent_path()) {
            // The overload with an error code makes a missing or unreadable folder count as "no"
            // instead of throwing.
            if (std::filesystem::is_directory(folder / "StreamingAssets", ec)) return (folder / "StreamingAssets").string();
            // For /opt/game/bin/app the walk tries /opt/game/bin, then /opt/game, and stops. The
            // second test is true at the root, which is its own parent.
            if (folder == executable.parent_path().parent_path() || folder == folder.parent_path()) break;
        }
    return "StreamingAssets";
}

void Application::SetStreamingAssetsPath(std::string path) { A().streamingAssetsPath = std::move(path); }

RuntimePlatform Application::platform() { return A().platform; }
void Application::SetPlatform(RuntimePlatform value) { A().platform = value; }

std::string Application::platformName() {
    switch (A().platform) {
    case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
    case RuntimePlatform::OSXPlayer: return "OSXPlayer";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    }
    // Reached only when the stored value is none of the enumerators.
    return "LinuxPlayer";
}

bool Application::isMobilePlatform() {
    return A().platform == RuntimePlatform::Android || A().platform == RuntimePlatform::IPhonePlayer;
}

std::string Application::version() { return A().version; }
void Application::SetVersion(std::string value) { A().version = std::move(value); }
bool Application::runInBackground() { return A().runInBackground; }
void Application::SetRunInBackground(bool value) { A().runInBackground = value; }

namespace detail {

void ProcessQuit() {
    ApplicationState& a = A();
    if (!a.quitRequested || a.hasQuit) return;
    // Cleared before the hooks are asked, so a refusal leaves nothing pending and a later Quit
    // starts a new round of questions.
    a.quitRequested = false;
    for (const auto& hook : Application::wantsToQuit.Snapshot()) {
        bool allowed = true;
        try {
            // A hook that throws counts as agreeing, because allowed keeps its initial true; a
            // broken hook cannot keep the program open.
            allowed = hook();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
        // The first refusal ends the round: later hooks are not asked, and neither components nor
        // quitting listeners are told.
        if (!allowed) return;
    }
    RunPhase(ComponentPhase::ApplicationQuit);
    Application::quitting.Invoke();
    // Set last, so hasQuit() still reads false inside OnApplicationQuit and the quitting
    // listeners.
    a.hasQuit = true;
}

// The version is carried across the reset; the other settings, platform and content folder
// included, return to their defaults. The events are static members outside the state, so they
// have to be cleared one by one.
void ResetApplication() {
    std::string version = std::move(A().version);
    A() = ApplicationState{};
    A().version = std::move(version);
    Application::wantsToQuit.Clear();
    Application::quitting.Clear();
    Application::focusChanged.Clear();
}

} // namespace detail
} // namespace Engine
