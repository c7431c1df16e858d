#pragma once
// Desktop notifications over the session bus (libnotify). Without a session bus, or when the
// notification service does not answer, nothing is shown and Show reports false, so callers can log
// the notification instead. The library is started on first use and stopped at exit.

#include <functional>
#include <string>

namespace engine {

class DesktopNotifier {
public:
    using Presenter = std::function<bool(const std::string& title, const std::string& body)>;

    /// Shows one notification from `applicationName`; true when the service took it.
    static bool Show(const std::string& applicationName, const std::string& title, const std::string& body);
    /// Replaces the desktop service (tests); an empty presenter restores it.
    static void SetPresenter(Presenter presenter);

private:
    static inline Presenter presenter;
};

} // namespace engine
