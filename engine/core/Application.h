#pragma once
// The running program: frame-rate target, quitting (with refusal hooks), focus and pause, data folder,
// platform and version.

#include "engine/core/EngineEvent.h"

#include <string>

namespace Engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

class Application {
public:
    // -1: as fast as the display allows. The windowed driver sleeps to it; the headless one ignores it.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Asks to quit at the end of the frame: every wantsToQuit hook is asked (any false refuses); if
    // accepted, components get OnApplicationQuit, then the quitting event runs and the loop stops.
    static void Quit(int exitCode = 0);
    static inline EngineEvent<bool()> wantsToQuit;
    static inline EngineEvent<void()> quitting;
    // A quit request is pending or has been accepted.
    static bool isQuitRequested();
    // The quit was accepted and the loop has stopped.
    static bool hasQuit();
    static int exitCode();

    static bool isFocused();
    // Focus change from the platform (the windowed driver) or a test: OnApplicationFocus to components
    // and focusChanged, only when the value changes.
    static void SimulateFocus(bool hasFocus);
    static inline EngineEvent<void(bool)> focusChanged;
    static bool isPaused();
    static void SimulatePause(bool paused);

    // VEXLINGS_DATA_DIR, else $XDG_DATA_HOME/vexlings, else ~/.local/share/vexlings; created on demand.
    static std::string persistentDataPath();
    static std::string temporaryCachePath();
    // The read-only content shipped with the program (the asset bundles): the folder set with
    // SetStreamingAssetsPath, else VEXLINGS_STREAMING_ASSETS, else a "StreamingAssets" folder beside
    // the executable or one level above it, else "StreamingAssets" in the working directory.
    static std::string streamingAssetsPath();
    // Another content folder for this run (an empty text goes back to the rule above).
    static void SetStreamingAssetsPath(std::string path);
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform value);
    static std::string platformName();
    static bool isMobilePlatform();
    static std::string version();
    static void SetVersion(std::string value);
    static constexpr bool isEditor() { return false; }
    static bool isPlaying() { return true; }
    static bool runInBackground();
    static void SetRunInBackground(bool value);
};

} // namespace Engine
