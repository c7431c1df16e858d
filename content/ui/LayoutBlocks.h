#pragma once
// The building blocks every screen layout shares: rectangles on the 1080 x 1920 reference canvas and
// the vector icons. Free functions so a layout can bring them in with `using`.

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextAnchor.h"

#include <memory>
#include <string>

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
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
/// Makes `label` show the localisation `term`, now and again after every language switch.
void Localized(engine::Text& label, const std::string& term);
/// Localized and FitText together; returns `label`.
engine::Text* Termed(engine::Text* label, const std::string& term);
/// A white label on `rect` that fits its text (FitText) and lets touches through; with a `term` it
/// shows that term (Localized), without one the text is set from code.
engine::Text* AddLabel(engine::RectTransform* rect, const std::string& term, int fontSize,
                       engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
/// Gives a screen's root object the shared "ScreenFade" animator, which fades the whole screen in and
/// out through the root's canvas group (added when missing, returned). A fade keeps every element
/// where the screen below has it, so the headers of two screens never show side by side while they
/// hand over.
engine::CanvasGroup* AddScreenAnimator(engine::GameObject& root);
/// Lets animator controllers fade canvas groups ("CanvasGroup" / "alpha" tracks) and gives `root`
/// the canvas group they drive (returned; added when missing). Call before binding the controller.
engine::CanvasGroup* PrepareScreenFade(engine::GameObject& root);
/// A soft light, `diameter` reference pixels wide, centred on `stage` and drawn first among its
/// children: a dark shoe (a silhouette) shown on it reads against a dark card.
engine::Image* Spotlight(engine::Transform* stage, float diameter);
/// The component T of a new instance of `prefab` under `parent`; null when the prefab is missing
/// (the registry logs it) or its root has no T.
template <typename T> T* InstantiateAs(const std::string& prefab, engine::Transform* parent) {
    engine::GameObject* object = engine::Prefabs::Instantiate(prefab, parent);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}
/// A root object named `name` with a canvas of its own drawn at `sortingOrder` (the screens' canvas
/// is at 0: above it for prompts and ad views, below it for what lies under the interface), scaled
/// like the screens (the 1080 x 1920 reference, matching the screen's narrower side).
engine::GameObject* OverlayRoot(const std::string& name, int sortingOrder);
/// The icon "sprites/icons/<name>", or null (logged) when there is no such icon.
std::shared_ptr<engine::Sprite> Icon(const std::string& name);

} // namespace Vantorra::Content::LayoutBlocks
