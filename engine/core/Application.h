#pragma once
// Process-level facts and switches the game reads: folders, identity, frame rate, quit.

#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsPlayer, OSXPlayer };

class Application {
public:
    /// The persistent data folder, created on first use: $SNEAKERS_DATA_DIR, else
    /// $XDG_DATA_HOME/sneakers, else ~/.local/share/sneakers. --data-dir sets it explicitly.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(const std::string& path);
    /// $XDG_CACHE_HOME/sneakers (else ~/.cache/sneakers), created on first use.
    static const std::string& temporaryCachePath();
    static void SetTemporaryCachePath(const std::string& path);

    static const std::string& version();
    static const std::string& identifier();
    static const std::string& productName();
    static RuntimePlatform platform() { return RuntimePlatform::LinuxPlayer; }
    static bool isEditor() { return false; }
    static bool isPlaying() { return true; }
    static bool isDebugBuild();

    /// Frames per second the frame limiter aims at; -1 means unlimited.
    static int targetFrameRate() { return frameRate; }
    static void SetTargetFrameRate(int value) { frameRate = value; }
    static bool multiTouchEnabled() { return multiTouch; }
    static void SetMultiTouchEnabled(bool value) { multiTouch = value; }
    static bool internetReachable() { return reachable; }
    static void SetInternetReachable(bool value) { reachable = value; }

    /// Asks the main loop to quit at the end of the current frame (OnApplicationQuit then runs).
    static void Quit();
    static bool QuitRequested() { return quitRequested; }
    static void ClearQuitRequest() { quitRequested = false; }

private:
    static inline int frameRate = -1;
    static inline bool multiTouch = true;
    static inline bool quitRequested = false;
    static inline bool reachable = true;
};

} // namespace engine
