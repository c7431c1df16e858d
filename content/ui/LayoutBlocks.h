#pragma once
// The building blocks every screen layout shares: rectangles on the 1080 x 1920 reference canvas and
// the vector icons. Free functions so a layout can bring them in with `using`.

#include "engine/math/Vector2.h"

#include <memory>
#include <string>

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
class Sprite;
class Transform;
} // namespace engine

namespace Vantorra::Content::LayoutBlocks {

/// Height of the header strip (balance, level bar) on the reference canvas; screens lay out below it.
inline constexpr float HeaderHeight = 180.0f;
/// Gap kept from the canvas edges and between blocks, reference pixels.
inline constexpr float Margin = 30.0f;

/// A rectangle object under `parent`; `pivot` normalised, `position` and `size` in reference pixels.
engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                                engine::Vector2 anchorMax, engine::Vector2 pivot, engine::Vector2 position,
                                engine::Vector2 size);
/// A rectangle stretched over its parent, `inset` reference pixels in from each edge.
engine::RectTransform* Stretch(const std::string& name, engine::Transform* parent, float inset = 0.0f);
/// Lets `label` shrink (down to half its size) where its text would not fit its rectangle whole, so
/// a long word or translation never splits or spills; text that fits keeps the set size.
void FitText(engine::Text& label);
/// Gives a screen's root object the shared "ScreenFade" animator, which fades the whole screen in and
/// out through the root's canvas group (added when missing, returned). A fade keeps every element
/// where the screen below has it, so the headers of two screens never show side by side while they
/// hand over.
engine::CanvasGroup* AddScreenAnimator(engine::GameObject& root);
/// Lets animator controllers fade canvas groups ("CanvasGroup" / "alpha" tracks) and gives `root`
/// the canvas group they drive (returned; added when missing). Call before binding the controller.
engine::CanvasGroup* PrepareScreenFade(engine::GameObject& root);
/// A root object named `name` with a canvas of its own drawn at `sortingOrder` (above the screens'
/// canvas), scaled like the screens (the 1080 x 1920 reference, width and height weighed alike).
engine::GameObject* OverlayRoot(const std::string& name, int sortingOrder);
/// The icon "sprites/icons/<name>", or null (logged) when there is no such icon.
std::shared_ptr<engine::Sprite> Icon(const std::string& name);

} // namespace Vantorra::Content::LayoutBlocks
