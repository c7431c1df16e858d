#pragma once
// Whether the pointer's cursor is shown over the game's window; the window layer applies it each
// frame. Main thread only.

namespace engine {

class Cursor {
public:
    Cursor() = delete;
    static bool visible() { return shown; }
    static void SetVisible(bool value) { shown = value; }

private:
    static inline bool shown = true;
};

} // namespace engine
