#pragma once
// Named points of a run where --stop-at ends the scripted input: a screen on top of the stack (by its
// view name, once it has finished opening) or a game state registered by name (a painting stage, the
// box open, the tally finished...). The run loop asks Reached once per frame after the frame's step;
// the first frame it answers true the autoplay drivers and the scripted taps stop, and the run ends
// --stop-after game seconds later, so the last frame shows that point settled. With --tap the point is
// looked for only once every tap was made.

#include <functional>
#include <string>
#include <vector>

namespace app {

class StopPoints {
public:
    using Predicate = std::function<bool()>;
    /// Answers for names that are not registered (the screen matcher); may be empty.
    using Fallback = std::function<bool(const std::string& name)>;

    /// Registers (or replaces) the state `name`.
    static void Register(const std::string& name, Predicate predicate);
    /// Sets the matcher asked for every name that is not registered.
    static void SetFallback(Fallback fallback);
    /// Removes every state and the matcher (tests, a new run in the same process).
    static void Clear();
    /// Registered names in registration order (for --help style listings and tests).
    static std::vector<std::string> Names();
    /// True when the state `name` holds now. A predicate that throws is logged and reads false.
    static bool Reached(const std::string& name);

    /// Registers the game's states (painting, lacing and boxing stages, result screens' ends) and the
    /// screen matcher; called once by the executable before the run.
    static void InstallGamePoints();
};

} // namespace app
