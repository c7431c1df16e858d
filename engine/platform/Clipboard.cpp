/*
 * Routes clipboard text to the installed functions, or to a string held in this process when there
 * are none, through one state object created on first use.
 */
#include "engine/platform/Clipboard.h"

namespace engine {
namespace {

struct ClipboardState {
    std::string local;
    std::function<std::string()> get;
    std::function<void(const std::string&)> set;
};

ClipboardState& State() {
    static ClipboardState state;
    return state;
}

} // namespace

std::string Clipboard::GetText() {
    ClipboardState& state = State();
    return state.get ? state.get() : state.local;
}

void Clipboard::SetText(const std::string& text) {
    ClipboardState& state = State();
    if (state.set)
        state.set(text);
    else
        state.local = text;
}

void Clipboard::SetBackend(std::function<std::string()> get, std::function<void(const std::string&)> set) {
    ClipboardState& state = State();
    // Each direction falls back separately: with only `set` installed, GetText still returns the
    // local text.
    state.get = std::move(get);
    state.set = std::move(set);
}

} // namespace engine
