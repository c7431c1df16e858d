#pragma once
// Small builders the store's screen layouts share: rectangles, panels, labels and buttons laid out on
// the 1080 x 1920 reference canvas.

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextAnchor.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace Vantorra::Content {

class StoreLayoutKit {
public:
    StoreLayoutKit() = delete;

    /// A rectangle object under `parent`.
    static engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                                       engine::Vector2 anchorMax, engine::Vector2 position, engine::Vector2 size);
    /// A rectangle stretched over its parent.
    static engine::RectTransform* Stretch(const std::string& name, engine::Transform* parent);
    /// A pop-up: a dimmed panel over the whole parent that swallows touches, faded in and out by
    /// the shared screen animator, with a `cardSize` card in its middle (returned in `card`).
    static engine::RectTransform* PopupRoot(const std::string& name, engine::Transform* parent, engine::Vector2 cardSize,
                                            engine::RectTransform*& card);
    /// A plain coloured panel.
    static engine::Image* Panel(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                engine::Vector2 position, engine::Vector2 size, engine::Color colour);
    /// A label centred on `position` (reference pixels from the parent's middle), its text placed by
    /// `alignment`, that shrinks a text too long for it (LayoutBlocks::FitText).
    static engine::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                               engine::Vector2 size, int fontSize, const std::string& text,
                               engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
    /// A label filling `rect` at the set size; unlike Label it never shrinks its text.
    static engine::Text* TextOn(engine::RectTransform* rect, int fontSize, const std::string& text,
                                engine::TextAnchor alignment);
    /// A button with a coloured background and a caption; `onClick` is wired to its click.
    static engine::Button* MakeButton(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                      engine::Vector2 position, engine::Vector2 size, const std::string& caption,
                                      engine::Color colour, std::function<void()> onClick);
    /// The caption label of a button made by MakeButton.
    static engine::Text* Caption(engine::Button* button);
};

} // namespace Vantorra::Content
