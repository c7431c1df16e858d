#pragma once
// The common part of the accessory buttons (premium paint, brush, laces, box): the unlockable display
// and the purchase press, which hands the button to the tray whether or not the record is viewable.

#include "ui/MissingReferenceError.h"
#include "ui/TrayButton.h"
#include "ui/UnlockableTrayButton.h"

#include <string>

namespace Vantorra::UI {

template <typename TItem, typename TItemData>
class AccessoryTrayButton : public TrayButton<TItem, TItemData> {
public:
    using Base = TrayButton<TItem, TItemData>;
    using typename Base::Callback;

    engine::Ref<UnlockableTrayButton> unlockableTrayButton;

    /// Throws "No unlockableTrayButton assigned to <button type> object." when it is unset.
    void Awake() override {
        MissingReferenceError::Require(static_cast<bool>(unlockableTrayButton), "unlockableTrayButton",
                                       TItem::TypeName);
    }
    void Load(std::shared_ptr<TItemData> newValue, Callback callback, const std::string& itemName,
              bool selected) override {
        Base::Load(std::move(newValue), std::move(callback), itemName, selected);
        if (UnlockableTrayButton* display = unlockableTrayButton.Get()) display->Load(this->Value());
    }
    /// Button hook.
    virtual void OnPressPurchase() { this->OnPressInvokeCallback(); }
};

} // namespace Vantorra::UI
