#include "content/ui/StoreLayoutKit.h"

#include "content/ui/LayoutBlocks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Vantorra::Content {

engine::RectTransform* StoreLayoutKit::Rect(const std::string& name, engine::Transform* parent,
                                            engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                            engine::Vector2 position, engine::Vector2 size) {
    return LayoutBlocks::MakeRect(name, parent, anchorMin, anchorMax, {0.5f, 0.5f}, position, size);
}

engine::RectTransform* StoreLayoutKit::Stretch(const std::string& name, engine::Transform* parent) {
    return Rect(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

engine::Image* StoreLayoutKit::Panel(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                     engine::Vector2 position, engine::Vector2 size, engine::Color colour) {
    engine::RectTransform* rect = Rect(name, parent, anchor, anchor, position, size);
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->SetColor(colour);
    return image;
}

engine::Text* StoreLayoutKit::Label(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                    engine::Vector2 size, int fontSize, const std::string& text) {
    engine::RectTransform* rect = Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetText(text);
    LayoutBlocks::FitText(*label);
    return label;
}

engine::Button* StoreLayoutKit::MakeButton(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                           engine::Vector2 position, engine::Vector2 size,
                                           const std::string& caption, engine::Color colour,
                                           std::function<void()> onClick) {
    engine::Image* background = Panel(name, parent, anchor, position, size, colour);
    auto* button = background->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(background);
    Label("Caption", background->transform(), {0, 0}, size, 52, caption);
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

engine::Text* StoreLayoutKit::Caption(engine::Button* button) {
    if (button == nullptr) return nullptr;
    engine::Transform* caption = button->transform()->Find("Caption");
    return caption ? caption->gameObject()->GetComponent<engine::Text>() : nullptr;
}

} // namespace Vantorra::Content
