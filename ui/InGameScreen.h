#pragma once
// The HUD of a level: the reference to copy, the tool tabs with their trays, the brush drawer, submit
// and discard, and the operations lacing and boxing call. Loaded by the game manager with openOnTop
// false (it replaces the view stack) before the level manager starts painting. Main thread only.

#include "ui/InGameScreenData.h"

#include "framework/UI/UIView.h"

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class Transform;
} // namespace engine

namespace Vantorra::UI {

class BoxTray;
class BoxingTutorialController;
class BrushTray;
class ColorTray;
class CustomShoeTutorialController;
class EnvironmentUnlockButton;
class Header;
class InGameTabController;
class InsufficientFundsWidget;
class LacesTray;
class PaintingTutorialController;
class PremiumPaintTray;
class ReferenceDesignImage;

class InGameScreen : public Kestrion::UI::UIScreen<InGameScreenData> {
public:
    static constexpr const char* Bool_ShowTray = "Bool_ShowTray";
    static constexpr const char* Bool_ShowReference = "Bool_ShowReference";
    static constexpr const char* Bool_ZoomReference = "Bool_ZoomReference";
    /// Seconds of the submit and discard buttons' grow and shrink.
    static constexpr float ButtonToggleTime = 0.33f;

    // Scene references, set by the layout; Init names the first missing one.
    engine::Ref<Header> header;
    engine::Ref<engine::Image> referenceImage;
    engine::Ref<engine::GameObject> referenceDesign;
    engine::Ref<engine::Button> submitButton;
    engine::Ref<engine::Button> discardButton;
    engine::Ref<engine::ParticleSystem> confettiParticles;
    engine::Ref<engine::CanvasGroup> screenCanvas;
    engine::Ref<engine::RectTransform> environmentUnlockTransform;
    engine::Ref<InGameTabController> tabController;
    engine::Ref<ColorTray> colorTray;
    engine::Ref<PremiumPaintTray> premiumPaintTray;
    engine::Ref<BoxTray> boxTray;
    engine::Ref<LacesTray> lacesTray;
    engine::Ref<BrushTray> brushTray;
    engine::Ref<PaintingTutorialController> paintingTutorial;
    engine::Ref<BoxingTutorialController> boxingTutorial;
    /// Not required: a HUD without it simply shows no free-style hint.
    engine::Ref<CustomShoeTutorialController> customShoeTutorial;
    engine::Ref<ReferenceDesignImage> referenceDesignImage;
    engine::Ref<InsufficientFundsWidget> insufficientFundsWidget;
    engine::Ref<EnvironmentUnlockButton> environmentUnlockButton;

    /// The data of the last Load.
    const InGameScreenData& ScreenData() const { return screenData; }

    /// Throws MissingReferenceError ("No <field> assigned to InGameScreen object.") for the first
    /// missing reference; runs once.
    void Init() override;
    void OnEnable() override;
    void OnDisable() override;
    void Refocus(Kestrion::UI::IViewState* fromState) override;
    void Defocus(Kestrion::UI::IViewState* toState) override;

    using Kestrion::UI::UIScreen<InGameScreenData>::Load;
    /// Prepares the HUD for the design, loads every tray, opens the view and, once it has opened,
    /// shows the reference and the tray with the colour tray open.
    void Load(InGameScreenData data, bool openOnTop) override;

    /// Button hooks.
    void OnPressSubmit();
    void OnPressDiscard();
    void OnPressOpenSettings();

    /// Level stage handlers.
    void OnStartPainting();
    /// `percentPainted` is the painted ratio 0..1.
    void OnPaintUpdated(float percentPainted);

    void ToggleScreenCanvas(bool interactable);
    /// Grows (on) or shrinks (off) the button over ButtonToggleTime.
    void ToggleSubmitButton(bool isOn);
    void ToggleDiscardButton(bool isOn);
    void ToggleTray(bool shouldShow);
    void ToggleReference(bool shouldShow);
    void ToggleReferenceZoom(bool isZoomed);
    void PlayConfetti();
    /// Boxing: the tray is shown for the box choice.
    void StartBoxing();
    /// `leftShoePos` is the left shoe's world position (the boxing hint's hand starts there); the HUD
    /// stops taking touches.
    void SetShoePosition(const engine::Vector3& leftShoePos);
    /// When the shoes are spawned, when a shoe is grabbed and when the second shoe is boxed.
    void NextBoxingTutorialStep();
    /// The environment button's purchase failed for lack of currency.
    void PurchaseFailed();

    /// True between a submit press and the next Load (a second press is ignored anyway, because the
    /// painting stage is left at once).
    bool HasSubmitted() const { return hasSubmitted; }

private:
    engine::Routine CR_Open();
    static void ToggleButton(engine::Transform* target, bool isOn);
    /// Whether `view` is one of the views the HUD stays focused under.
    bool KeepsFocusUnder(Kestrion::UI::IViewState* view) const;

    InGameScreenData screenData;
    std::vector<engine::Subscription> subscriptions;
    bool hasSubmitted = false;
};

} // namespace Vantorra::UI
