#pragma once
// The system clipboard for text. The window layer installs the platform's clipboard; without one
// (headless runs, tests) a process-local buffer stands in. Main thread only.

#include <functional>
#include <string>

namespace engine {

class Clipboard {
public:
    Clipboard() = delete;
    /// UTF-8 text on the clipboard ("" when it holds none).
    static std::string GetText();
    static void SetText(const std::string& text);
    /// Installs the platform's clipboard; empty functions go back to the local buffer.
    static void SetBackend(std::function<std::string()> get, std::function<void(const std::string&)> set);
};

} // namespace engine
