#pragma once
// SIGINT, SIGTERM and SIGHUP end the run the way a quit does (quit save, report, exit status 0)
// instead of killing it. The handler only records the signal; the run loop asks each frame and
// quits from the main thread, so no save or log ever runs inside a signal handler. A second signal
// of the same kind, after the first was noticed, kills the process as usual (the handler resets
// itself), so a quit that hangs can still be stopped.

namespace app {

class QuitSignals {
public:
    /// Installs the handlers, replacing SDL's own (which would turn them into a window close).
    /// The previous handlers come back when the object is destroyed. One instance at a time.
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    /// The signal received since the handlers were installed, or 0.
    static int Received();
    /// A short name for a signal number ("SIGTERM").
    static const char* Name(int signal);
};

} // namespace app
