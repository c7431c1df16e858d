#pragma once
// The boxing hint: a tapping hand over the box until it opens (step 1), then a hand that drags from
// the left shoe towards the box, over and over, with a line of text (step 2), until a shoe is
// grabbed (step 3: fade out). Shown once; recorded as seen when it starts.
//
// Hand positions are in the hint canvas's rectangle space, as the lacing screen places its markers:
// a world point through the camera in use to the screen, then to canvas units from the canvas's
// top-left corner, then to the parent rectangle. The hand anchors to the top-left corner.
// Closing the screen kills the hand's endless tweens and its tapping routine.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Canvas;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
} // namespace engine

namespace Vantorra::UI {

class BoxingTutorialController : public engine::Behaviour {
public:
    static inline const std::string BoxingTutorialId = "BoxingTutorial";
    /// Seconds between the tapping hand's two sprites.
    static constexpr float TouchHandAnimationSpeed = 0.5f;
    /// Seconds of the canvas fades and of one drag of the hand.
    static constexpr float FadeTime = 0.66f;
    static constexpr float DragTime = 2.0f;

    engine::Ref<engine::CanvasGroup> tutorialCanvas;
    engine::Ref<engine::RectTransform> handRT;
    engine::Ref<engine::Image> handImage;
    engine::Ref<engine::Text> tutorialText;
    engine::Ref<engine::GameObject> tutorialTextContainer;
    /// Canvas units from the left shoe to where the drag starts, and the length of the drag.
    engine::Vector2 shoeStartOffset;
    engine::Vector2 shoeMoveDistance;
    /// Marks where the box shows on screen.
    engine::Ref<engine::Transform> boxPosition;
    std::shared_ptr<engine::Sprite> touchHandOn;
    std::shared_ptr<engine::Sprite> touchHandOff;

    /// Throws MissingReferenceError ("No <field> assigned to BoxingTutorialController object.") for
    /// the first missing reference; a hint that failed here never shows.
    void Awake() override;
    /// Hidden (alpha 0, not interactable) and inactive.
    void OnEnable() override;
    void OnDisable() override;

    /// Boxing began: shows step 1 unless the player has seen the hint, and records it as seen.
    void StartBoxing();
    /// `leftShoePos` is the left shoe's world position; the drag of step 2 starts from there.
    void SetShoePosition(const engine::Vector3& leftShoePos);
    /// Ignored unless active; the call after the last step does nothing.
    void NextStep();

    bool IsActive() const { return isActive; }
    int StepIndex() const { return stepIndex; }
    /// Where step 2's drag starts from (before shoeStartOffset), in the hint's rectangle space.
    engine::Vector2 ShoeSpawnPosition() const { return shoeSpawnPosition; }

private:
    void Step1();
    void Step2();
    void Step3();
    void StopHand();
    engine::Routine CR_HandAnimation();

    bool awake = false;
    bool isActive = false;
    int stepIndex = 0;
    std::vector<std::function<void()>> steps;
    engine::RoutineHandle handRoutine;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> canvasRect;
    engine::Ref<engine::RectTransform> parentRectTransform;
    engine::Vector2 shoeSpawnPosition;
};

} // namespace Vantorra::UI
