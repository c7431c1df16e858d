#pragma once
// One pooled button of a tool tray, holding one catalogue record. TItem is the concrete button type
// (the tray hands it back to its own pick handler), TItemData the record it shows.

#include "game/play/HapticManager.h"
#include "game/play/SoundManager.h"
#include "ui/UIExtensions.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

#include <functional>
#include <memory>
#include <string>

namespace Vantorra::UI {

template <typename TItem, typename TItemData>
class TrayButton : public engine::Behaviour {
public:
    using Callback = std::function<void(TItem* button, const TItemData& data)>;

    /// The selection highlight: alpha 1 while selected, 0 otherwise. Optional.
    engine::Ref<engine::Image> selectedImage;
    /// Sound group played when the button becomes selected; empty plays nothing.
    std::string tapSound;
    /// The tray's pick handler, stored by Load.
    Callback onButtonPressCallback;

    /// The record shown, or nullptr before Load.
    const TItemData* Value() const { return value.get(); }
    /// Shared ownership of the record, so a reloaded catalogue cannot leave the button dangling.
    const std::shared_ptr<TItemData>& ValuePtr() const { return value; }

    /// Called by the tray for each spawned button, every level.
    virtual void Load(std::shared_ptr<TItemData> newValue, Callback callback, const std::string& itemName,
                      bool selected) {
        value = std::move(newValue);
        gameObject()->SetName(itemName);
        onButtonPressCallback = std::move(callback);
        ToggleSelected(selected, true);
    }
    /// Selecting plays the medium haptic and the tap sound; `immediate` has no effect on the look.
    virtual void ToggleSelected(bool selected, bool immediate) {
        (void)immediate;
        if (selected) {
            if (auto* haptics = Managers::HapticManager::Instance())
                haptics->TriggerFeedback(Managers::HapticTypes::MediumImpact);
            if (!tapSound.empty())
                if (auto* sounds = Managers::SoundManager::Instance()) sounds->PlaySound(tapSound);
        }
        if (engine::Image* highlight = selectedImage.Get()) UIExtensions::SetAlpha(highlight, selected ? 1.0f : 0.0f);
        isSelected = selected;
    }
    /// Plain press (button hook): hands the button and its record to the tray.
    virtual void OnPressInvokeCallback() {
        if (onButtonPressCallback && value) onButtonPressCallback(static_cast<TItem*>(this), *value);
    }
    void Select() { ToggleSelected(true, false); }
    void Deselect() { ToggleSelected(false, false); }
    /// Whether the last ToggleSelected selected the button.
    bool IsSelected() const { return isSelected; }

protected:
    std::shared_ptr<TItemData> value;
    bool isSelected = false;
};

} // namespace Vantorra::UI
