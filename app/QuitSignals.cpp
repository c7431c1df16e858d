/*
 * Installs one handler for three signals, passes the signal number out through a single flag, and
 * puts the displaced handlers back on destruction.
 */
#include "app/QuitSignals.h"

#include <csignal>

namespace app {

namespace {

// A signal handler may portably write this type, and volatile makes each call of Received read it
// afresh.
volatile std::sig_atomic_t received = 0;
constexpr int handled[] = {SIGINT, SIGTERM, SIGHUP};
// Slot i belongs to handled[i], so both arrays and the loop bounds must grow together.
struct sigaction previous[3];

extern "C" void OnQuitSignal(int signal) {
    received = signal;
}

} // namespace

QuitSignals::QuitSignals() {
    received = 0;
    for (int i = 0; i < 3; ++i) {
        struct sigaction action {};
        action.sa_handler = OnQuitSignal;
        sigemptyset(&action.sa_mask);
        // Restarted system calls keep a save that is being written from failing with EINTR.
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        sigaction(handled[i], &action, &previous[i]);
    }
}

QuitSignals::~QuitSignals() {
    for (int i = 0; i < 3; ++i)
        sigaction(handled[i], &previous[i], nullptr);
}

int QuitSignals::Received() {
    return received;
}

const char* QuitSignals::Name(int signal) {
    switch (signal) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "a signal";
    }
}

} // namespace app
