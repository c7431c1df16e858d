/*
 * Creates the basic UI objects that the screen layouts are put together from. The builders stack:
 * Panel and Label start from Rect, MakeButton joins a Panel with a Label, and PopupRoot joins a
 * stretched root with a card Panel. They keep no state, and each returns a plain pointer to what
 * it added so the caller can adjust it further.
 */
#include "content/ui/StoreLayoutKit.h"

#include "content/ui/LayoutBlocks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Vantorra::Content {

// Fixes the pivot at the middle, so `position` places the rectangle's centre whatever its size.
engine::RectTransform* StoreLayoutKit::Rect(const std::string& name, engine::Transform* parent,
                                            engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                            engine::Vector2 position, engine::Vector2 size) {
    return LayoutBlocks::MakeRect(name, parent, anchorMin, anchorMax, {0.5f, 0.5f}, position, size);
}

// With the anchors at opposite corners the size counts as an addition to the parent's own, so zero
// means an exact fit without margins.
engine::RectTransform* StoreLayoutKit::Stretch(const std::string& name, engine::Transform* parent) {
    return Rect(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

// The root's own image is the dim, and the card is its child, so it draws over the dim. `card` is
// overwritten in every call and needs no value beforehand.
engine::RectTransform* StoreLayoutKit::PopupRoot(const std::string& name, engine::Transform* parent,
                                                 engine::Vector2 cardSize, engine::RectTransform*& card) {
    static const engine::Color dim(0, 0, 0, 0.65f);
    static const engine::Color cardColour(0.13f, 0.14f, 0.2f, 1.0f);
    engine::RectTransform* root = Stretch(name, parent);
    LayoutBlocks::AddScreenAnimator(*root->gameObject());
    root->gameObject()->AddComponent<engine::Image>()->SetColor(dim);
    card = Panel("Card", root, {0.5f, 0.5f}, {0, 0}, cardSize, cardColour)->gameObject()->GetComponent<engine::RectTransform>();
    return root;
}

// One anchor serves as both minimum and maximum, so `size` is the panel's real size and does not
// grow with the parent.
engine::Image* StoreLayoutKit::Panel(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                     engine::Vector2 position, engine::Vector2 size, engine::Color colour) {
    engine::RectTransform* rect = Rect(name, parent, anchor, anchor, position, size);
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->SetColor(colour);
    return image;
}

engine::Text* StoreLayoutKit::Label(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                    engine::Vector2 size, int fontSize, const std::string& text,
                                    engine::TextAnchor alignment) {
    engine::Text* label = TextOn(Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size), fontSize, text, alignment);
    LayoutBlocks::FitText(*label);
    return label;
}

// Adds the text to the very object that carries `rect` and makes no child for it.
engine::Text* StoreLayoutKit::TextOn(engine::RectTransform* rect, int fontSize, const std::string& text,
                                     engine::TextAnchor alignment) {
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    label->SetText(text);
    return label;
}

// The background image is also the button's target graphic. An empty `onClick` adds no listener,
// so a caller may pass nullptr and wire the click elsewhere.
engine::Button* StoreLayoutKit::MakeButton(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                           engine::Vector2 position, engine::Vector2 size,
                                           const std::string& caption, engine::Color colour,
                                           std::function<void()> onClick) {
    engine::Image* background = Panel(name, parent, anchor, position, size, colour);
    auto* button = background->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(background);
    // A little in from the button's edges, so a caption that fills the width (and shrinks to fit)
    // still reads as lying on the button.
    const float padding = std::min(16.0f, size.x * 0.05f);
    // The child's name is what Caption() searches for, so the two must change together. The
    // padding is 5% of the width up to 16: a 300 wide button gets 15 a side and a 270 wide
    // caption, a 640 wide one gets 16 and 608.
    Label("Caption", background->transform(), {0, 0}, {size.x - 2 * padding, size.y}, 52, caption);
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

// Gives null for a null button or one without a "Caption" child, so check the result unless the
// button came from MakeButton.
engine::Text* StoreLayoutKit::Caption(engine::Button* button) {
    if (button == nullptr) return nullptr;
    engine::Transform* caption = button->transform()->Find("Caption");
    return caption ? caption->gameObject()->GetComponent<engine::Text>() : nullptr;
}

} // namespace Vantorra::Content
