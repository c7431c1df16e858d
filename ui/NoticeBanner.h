#pragma once
// A strip across the top of the screen that shows each PlayerNotice for a few seconds. The banner
// object itself stays active so it keeps hearing notices; only its `panel` child is shown and hidden.
// A notice that arrives while one is showing replaces it and restarts the time.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace Vantorra::UI {

class NoticeBanner : public engine::Behaviour {
public:
    /// Seconds (real time) a notice stays on screen.
    static constexpr float ShowSeconds = 6.0f;

    /// Shown and hidden with the notice; set by the scene builder.
    engine::Ref<engine::GameObject> panel;
    /// Receives the notice's text; set by the scene builder.
    engine::Ref<engine::Text> label;

    /// Starts listening to PlayerNotice and hides the panel.
    void Awake() override;
    /// Hides the panel once its time is up.
    void Update() override;
    /// Stops listening.
    void OnDestroy() override;

    /// Shows `text` now (what a notice does).
    void Show(const std::string& text);
    /// The text shown, or empty while hidden.
    const std::string& Shown() const { return shown; }

private:
    engine::Subscription subscription;
    std::string shown;
    float remaining = 0.0f;
};

} // namespace Vantorra::UI
