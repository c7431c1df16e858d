#pragma once
// Problems the player must hear about (progress that could not be saved, a design that could not be
// stored), as opposed to the log, which only a developer reads. Any layer raises one; the window's
// notice banner shows it, and without a banner (headless) the log line is all there is.
//
// Main thread only.

#include "engine/core/Event.h"
#include "engine/core/Log.h"

#include <string>

namespace Kestrion::Utils {

class PlayerNotice {
public:
    PlayerNotice() = delete;

    /// Raised with each notice's text, after it was logged.
    static inline engine::Event<const std::string&> OnNotice;

    /// Logs `text` as an error and raises OnNotice with it.
    static void Show(const std::string& text) {
        engine::Log::Error("[PlayerNotice]:: " + text);
        OnNotice.Raise(text);
    }
};

} // namespace Kestrion::Utils
