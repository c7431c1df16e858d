/*
 * Checks an address by length, characters, shape and scheme, then passes it to the one installed
 * backend. The desktop backend does no checks of its own, so callers should go through
 * UrlOpener::Open and not call the backend directly. The scheme list and the backend share one
 * process-wide state, but replacing the backend leaves the list as it is.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <spawn.h>

extern char** environ;

namespace engine {
namespace {

struct OpenerState {
    std::unique_ptr<UrlOpenerBackend> backend = std::make_unique<DesktopUrlOpener>();
    std::vector<std::string> schemes{"http", "https"};
};

OpenerState& State() {
    static OpenerState state;
    return state;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

} // namespace

bool DesktopUrlOpener::Open(const std::string& url) {
    // argv is built by hand and posix_spawnp runs the program itself: no shell sees the address.
    std::string program = "xdg-open";
    // The list must end with a null pointer. posix_spawnp takes non-const strings but doesn't
    // change them, hence the const_cast.
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    // posix_spawnp returns the error number itself and not -1. Zero means only that the child was
    // created; whether a browser opened is not known here.
    if (rc != 0) {
        Log::Warning("UrlOpener: could not start xdg-open");
        return false;
    }
    return true;
}

bool UrlOpener::IsAllowed(std::string_view url) {
    if (url.empty() || url.size() > MaxUrlLength) return false;
    // Read as unsigned, bytes from 0x80 up are not mistaken for control characters and pass.
    for (const unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    // Web schemes need "://" and a host; an opaque scheme (mailto) needs something after its colon.
    const std::size_t colon = url.find(':');
    // Refuses a missing colon, an empty scheme (":x") and an empty remainder ("mailto:").
    if (colon == std::string_view::npos || colon == 0 || colon + 1 >= url.size()) return false;
    const std::string scheme = Lower(url.substr(0, colon));
    for (const char c : scheme) {
        const bool schemeChar = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!schemeChar) return false;
    }
    const bool hierarchical = url.substr(colon, 3) == "://";
    if (scheme == "http" || scheme == "https") {
        if (!hierarchical || colon + 3 >= url.size()) return false;
    }
    const auto& schemes = State().schemes;
    return std::find(schemes.begin(), schemes.end(), scheme) != schemes.end();
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::Warning("UrlOpener: refused to open an address that is not an allowed web link");
        return false;
    }
    // The view need not end in a null character, while the desktop backend needs a C string, so a
    // std::string is made here.
    return Backend().Open(std::string(url));
}

void UrlOpener::AllowScheme(std::string_view scheme) {
    // Stored in lower case because IsAllowed lowers the address's scheme before comparing;
    // otherwise "MailTo" would never match.
    const std::string lower = Lower(scheme);
    auto& schemes = State().schemes;
    if (!lower.empty() && std::find(schemes.begin(), schemes.end(), lower) == schemes.end())
        schemes.push_back(lower);
}

std::vector<std::string> UrlOpener::AllowedSchemes() { return State().schemes; }

UrlOpenerBackend& UrlOpener::Backend() { return *State().backend; }

void UrlOpener::SetBackend(std::unique_ptr<UrlOpenerBackend> backend) {
    State().backend = backend ? std::move(backend) : std::make_unique<DesktopUrlOpener>();
}

RecordingUrlOpener& UrlOpener::InstallRecorder() {
    auto recorder = std::make_unique<RecordingUrlOpener>();
    RecordingUrlOpener& ref = *recorder;
    State().backend = std::move(recorder);
    return ref;
}

} // namespace engine
