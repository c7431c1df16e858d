#pragma once
// Shown on top of the in-game screen when painting (and lacing) is done: the stars earned, the
// reference picture, a scan of the shoe for a guided design, and the choice between boxing the pair
// and discarding the design.

#include "ui/DesignCompleteScreenData.h"

#include "framework/UI/UIView.h"

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
} // namespace engine

namespace Vantorra::UI {

class Header;

class DesignCompleteScreen : public Kestrion::UI::UIScreen<DesignCompleteScreenData> {
public:
    static inline const std::string Trig_Scan = "Trig_Scan";
    static inline const std::string Trig_NoScan = "Trig_NoScan";

    // Set by the layout.
    /// One object per star, in order; star i shows when i < Stars.
    std::vector<engine::Ref<engine::GameObject>> stars;
    engine::Ref<engine::Image> referenceImage;
    /// The reference panel.
    engine::Ref<engine::GameObject> referenceDesign;
    engine::Ref<Vantorra::UI::Header> header;

    bool OpenOnTopDefault() const override { return true; }
    /// Registers the animation events (OnScanComplete, OnClosingAnimationComplete) by name.
    void Awake() override;

    using UIScreen::Load;
    /// Stars, reference, header, opens the view and starts the scan (guided) or its absence
    /// (free style). Re-arms the continue and discard buttons.
    void Load(DesignCompleteScreenData screenData, bool openOnTop) override;

    /// Animation event at the end of the scan.
    void OnScanComplete();
    /// Starts boxing and closes the screen; only the first press of continue or discard acts.
    void OnPressContinue();
    /// The shoe leaves, the screen closes, and once it has closed the design is discarded; only the
    /// first press of continue or discard acts.
    void OnPressDiscard();
    /// Animation event of the closing animation.
    void OnClosingAnimationComplete();

    const DesignCompleteScreenData& ScreenData() const { return screenData; }
    bool HasClosed() const { return hasClosed; }
    /// True once continue or discard acted since the last Load.
    bool HasActed() const { return hasActed; }

private:
    static engine::Routine CR_Discard(engine::Ref<DesignCompleteScreen> self);

    DesignCompleteScreenData screenData;
    bool hasClosed = false;
    bool hasActed = false;
};

} // namespace Vantorra::UI
