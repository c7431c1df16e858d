#pragma once
// Runs `onBackPressed` when the back key (Escape on desktop) goes down.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Kestrion::UI {
class UIView;
}

namespace Kestrion::Utils {

class AndroidBackButtonHelper : public engine::Behaviour {
public:
    engine::Event<> onBackPressed;
    void Update() override;
    virtual void Execute();
};

/// Ignores the key while its view is still opening or closing (unless `waitForScreenToOpen` is off).
class AndroidBackButtonUIView : public AndroidBackButtonHelper {
public:
    bool waitForScreenToOpen = true;
    void Start() override;
    void Execute() override;

private:
    engine::Ref<Kestrion::UI::UIView> _uiScreen;
};

} // namespace Kestrion::Utils
