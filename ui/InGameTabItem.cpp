/*
 * Links one tab to the tray it opens, and shows its locked or unlocked state. LoadInterface
 * supplies the tray, after which the tab controller drives both locking and opening.
 */
#include "ui/InGameTabItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Vantorra::UI {

engine::Button* InGameTabItem::button() {
    // Looked up on first use and then kept; a failed lookup is tried again next time.
    if (!buttonRef) buttonRef = gameObject()->GetComponent<engine::Button>();
    return buttonRef.Get();
}

ITabItem* InGameTabItem::RelatedContent() const { return dynamic_cast<ITabItem*>(relatedContent.Get()); }

void InGameTabItem::LoadInterface(engine::Component* content) {
    // Null is accepted and clears the content. A component that is not an ITabItem is refused, and
    // the earlier content stays.
    if (content != nullptr && dynamic_cast<ITabItem*>(content) == nullptr) {
        engine::Log::Error("[InGameTabItem]:: " + content->GetName() + " cannot be a tab's content");
        return;
    }
    relatedContent = content;
}

void InGameTabItem::SetLocked(bool locked) {
    if (locked == isLocked) return;
    isLocked = locked;
    const engine::Color tint = locked ? lockedColour : engine::Color(1, 1, 1, 1);
    if (engine::Image* background = Image()) background->SetColor(tint);
    if (engine::Image* icon = tabIcon.Get()) icon->SetColor(tint);
    if (engine::Button* press = button()) press->SetInteractable(!locked);
    for (auto& object : inactiveTabObjects)
        if (engine::GameObject* go = object.Get()) go->SetActive(!locked);
}

void InGameTabItem::ToggleRelatedContent(bool isActive) {
    // These objects show only on a tab that is both unlocked and not current.
    for (auto& object : inactiveTabObjects)
        if (engine::GameObject* go = object.Get()) go->SetActive(!isActive && !isLocked);
    ITabItem* content = RelatedContent();
    if (content == nullptr) return;
    if (isActive)
        content->Open(false);
    else
        content->Close(false);
}

} // namespace Vantorra::UI
