#pragma once
// The share button of the design details: shows a spinner and refuses taps while a share runs.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace Vantorra::UI {

class ShareScreenshotButton : public engine::Behaviour {
public:
    engine::Ref<engine::Button> shareButton;
    engine::Ref<engine::GameObject> loadingIcon;

    /// Every enable starts out of the loading state.
    void OnEnable() override;
    /// The spinner shows exactly while loading; the button is interactable exactly while not.
    void SetLoadingState(bool isLoading);
};

} // namespace Vantorra::UI
