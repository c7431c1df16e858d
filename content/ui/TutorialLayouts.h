#pragma once
// The one-time hints as the screens hold them, on the 1080 x 1920 reference canvas: the painting
// hint (a centred card with the step number, the clip, the step dots, the text and a continue
// button over a dimmed level, then a ring over the reference picture), the free-style hint (a card
// with a title, a line and a continue button), the boxing hand with its text strip under the
// header, and the lacing hand. Each builder puts its hint on its own holder object under the screen,
// so the hint's canvas can come and go while the controller stays awake.

#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
}

namespace Vantorra::UI {
class BoxingTutorialController;
class CustomShoeTutorialController;
class LacingTutorialController;
class PaintingTutorialController;
} // namespace Vantorra::UI

namespace Vantorra::Content::TutorialLayouts {

/// Clip assets of the painting hint's two popup steps.
inline constexpr const char* FirstStepVideo = "videos/painting_step1";
inline constexpr const char* SecondStepVideo = "videos/painting_step2";
/// Reference pixels of the painting hint's card and of its clip panel (16:9, the clips' shape).
inline constexpr float CardWidth = 860.0f;
inline constexpr float CardHeight = 1000.0f;
inline constexpr float VideoWidth = 720.0f;
inline constexpr float VideoHeight = 405.0f;

/// Under `screen`; the ring covers `referencePanel` (a rectangle of the same screen).
UI::PaintingTutorialController* BuildPaintingTutorial(engine::RectTransform* screen,
                                                      const engine::RectTransform& referencePanel);
UI::CustomShoeTutorialController* BuildCustomShoeTutorial(engine::RectTransform* screen);
/// `boxOnScreen` is where the open box shows, as a fraction of the screen from its bottom left.
UI::BoxingTutorialController* BuildBoxingTutorial(engine::RectTransform* screen, engine::Vector2 boxOnScreen);
/// Under the lacing screen, whose markers share the hand's top-left anchoring.
UI::LacingTutorialController* BuildLacingTutorial(engine::RectTransform* laceUpScreen);

} // namespace Vantorra::Content::TutorialLayouts
