/*
 * Sends a notification through the presenter if one is set, otherwise through libnotify, which is
 * started once.
 */
#include "engine/platform/DesktopNotifier.h"

#include <libnotify/notify.h>

#include <cstdlib>
#include <mutex>

namespace engine {

namespace {
// The first call settles the outcome for the whole process: a failed start is not retried, and
// later application names are ignored.
bool Started(const std::string& applicationName) {
    static std::once_flag once;
    static bool started = false;
    std::call_once(once, [&] {
        const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        if (bus == nullptr || *bus == '\0') return;
        started = notify_init(applicationName.c_str());
        if (started) std::atexit([] { notify_uninit(); });
    });
    return started;
}
} // namespace

bool DesktopNotifier::Show(const std::string& applicationName, const std::string& title, const std::string& body) {
    // Checked first, so a presenter works without a session bus and never starts the library.
    if (presenter) return presenter(title, body);
    if (!Started(applicationName)) return false;
    NotifyNotification* notification = notify_notification_new(title.c_str(), body.c_str(), nullptr);
    if (notification == nullptr) return false;
    GError* error = nullptr;
    const bool shown = notify_notification_show(notification, &error);
    // The caller owns the error libnotify fills in, as it does the notification reference released
    // next.
    if (error != nullptr) g_error_free(error);
    g_object_unref(G_OBJECT(notification));
    return shown;
}

void DesktopNotifier::SetPresenter(Presenter value) {
    presenter = std::move(value);
}

} // namespace engine
