#pragma once
// Opens web addresses in the system's browser. The process has one backend: on the desktop it starts
// `xdg-open` directly (no shell, so nothing in the address is ever read as a command); tests install
// the recorder. Only addresses whose scheme is on the allow list (http and https by default) reach
// the backend, and an address with white space or control characters is refused, so text taken from
// content or the network cannot open local files or other handlers. Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UrlOpenerBackend {
public:
    virtual ~UrlOpenerBackend() = default;
    /// Backend name for logs ("Desktop", "Recorder").
    virtual const char* Name() const = 0;
    /// Hands an already checked address to the system; false when that failed to start.
    virtual bool Open(const std::string& url) = 0;
};

/// Starts `xdg-open <url>` as a child process without a shell and does not wait for it.
class DesktopUrlOpener final : public UrlOpenerBackend {
public:
    const char* Name() const override { return "Desktop"; }
    bool Open(const std::string& url) override;
};

/// Keeps every address it is asked to open, in order; opens nothing.
class RecordingUrlOpener final : public UrlOpenerBackend {
public:
    const char* Name() const override { return "Recorder"; }
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

class UrlOpener {
public:
    UrlOpener() = delete;

    /// Longest address accepted, in bytes.
    static constexpr std::size_t MaxUrlLength = 2048;

    /// Checks `url` and hands it to the backend. False (with a logged warning) when the scheme is not
    /// allowed, the address is malformed or too long, or the backend failed.
    static bool Open(std::string_view url);
    /// True when `url` would be handed to the backend: an allowed scheme, then "://" and at least one
    /// character for http and https, or ":" and at least one character for another allowed scheme
    /// (mailto); no white space or control characters; at most MaxUrlLength bytes.
    static bool IsAllowed(std::string_view url);

    /// Adds a scheme (lower case, without "://") to the allow list for the rest of the run.
    static void AllowScheme(std::string_view scheme);
    /// The schemes currently allowed.
    static std::vector<std::string> AllowedSchemes();

    /// The backend in use; never null (the desktop opener until another is installed).
    static UrlOpenerBackend& Backend();
    /// Installs a backend; null puts a fresh desktop opener back.
    static void SetBackend(std::unique_ptr<UrlOpenerBackend> backend);
    /// Installs a fresh recorder and returns it; valid until the next SetBackend or InstallRecorder.
    static RecordingUrlOpener& InstallRecorder();
};

} // namespace engine
