#pragma once
// A row of pooled buttons built from catalogue records, one of which may be selected. Each closed
// tray type (TItem, TItemData) has its own static SelectionChanged, raised with the newly selected
// record; the play code listens to it and applies the choice. Main thread only.
//
// TItem must be a TrayButton<TItem, TItemData> with a `static constexpr const char* TypeName`, which
// names the spawned buttons ("ColorTrayButton1", ...).

#include "ui/ITabItem.h"
#include "ui/TrayButton.h"

#include "game/state/ContentManager.h"
#include "game/state/GameLibrary.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Vantorra::UI {

template <typename TItem, typename TItemData>
class ToolTray : public engine::Behaviour, public ITabItem {
public:
    using DataList = std::vector<std::shared_ptr<TItemData>>;

    /// Prefab name of one button (spawned through the UI pool).
    std::string buttonPrefab;
    /// The tray's visible root, shown and hidden as a whole.
    engine::Ref<engine::RectTransform> rootRect;
    /// Parent of the buttons.
    engine::Ref<engine::RectTransform> itemRoot;
    /// The button selected when the tray selects on load; clamped to the buttons there are.
    int defaultSelectedIndex = 0;

    /// Raised synchronously inside a pick or a selecting load; listeners have applied the choice when
    /// the call returns.
    static inline engine::Event<const TItemData&> SelectionChanged;

    /// The selected button, or nullptr.
    TItem* Selected() const { return selected.Get(); }
    /// The buttons in record order (entries read nullptr once a button is destroyed).
    const std::vector<engine::Ref<TItem>>& Items() const { return items; }
    /// The selected button's record, or nullptr.
    const TItemData* SelectedValue() const {
        TItem* button = selected.Get();
        return button != nullptr ? button->Value() : nullptr;
    }
    /// Name of the pool the buttons come from: the catalogue's UI pool, "UI" before a catalogue exists.
    static std::string UIPrefabPool() {
        auto* content = Data::ContentManager::Instance();
        Data::GameLibrary* game = content != nullptr ? content->GameLibrary() : nullptr;
        return game != nullptr ? game->GetConstants().uiPrefabPool : std::string("UI");
    }

    /// Shows the tray and selects its selected button again (its haptic and sound replay); raises
    /// nothing.
    void Open(bool immediate) override {
        ToggleVisible(true, immediate);
        if (TItem* button = selected.Get()) button->Select();
    }
    void Close(bool immediate) override { ToggleVisible(false, immediate); }
    /// Called once per level by the in-game screen; the base forgets the buttons and hides the tray.
    virtual void Load() {
        items.clear();
        Close(true);
    }
    /// A button's press: the previous selection is deselected and the pressed button selected.
    virtual void ItemPicked(TItem* button, const TItemData& data) {
        (void)data;
        if (button == nullptr) return;
        if (TItem* previous = selected.Get()) previous->Deselect();
        button->Select();
        selected = button;
        if (const TItemData* value = button->Value()) SelectionChanged.Raise(*value);
    }

    /// Replaces the buttons by one per record, in order. With `selectFirst` the default button is
    /// selected and announced; an empty list selects nothing.
    void Setup(const DataList& data, bool selectFirst) {
        ClearItems();
        Transform* parent = itemRoot.Get();
        engine::SpawnPool& pool = engine::PoolManager::GetPool(UIPrefabPool());
        int position = 0;
        for (const auto& record : data) {
            if (!record) continue;
            ++position;
            engine::GameObject* object = pool.Spawn(buttonPrefab, parent);
            TItem* button = object != nullptr ? object->GetComponent<TItem>() : nullptr;
            if (button == nullptr) {
                engine::Log::Error(std::string("[") + TItem::TypeName + "]:: prefab '" + buttonPrefab +
                                   "' gave no button");
                if (object != nullptr && !pool.Despawn(object)) engine::Object::Destroy(object);
                continue;
            }
            button->transform()->SetLocalPosition(engine::Vector3::zero());
            button->transform()->SetLocalScale(engine::Vector3::one());
            engine::Ref<ToolTray> self(this);
            button->Load(
                record,
                [self](TItem* pressed, const TItemData& value) {
                    if (ToolTray* tray = self.Get()) tray->ItemPicked(pressed, value);
                },
                std::string(TItem::TypeName) + std::to_string(position), false);
            items.emplace_back(button);
        }
        if (selectFirst) SelectClamped(defaultSelectedIndex);
    }
    /// Selects and announces the button at `selectedIndex` clamped to the buttons there are (nothing
    /// without buttons). The previous selection is left as it is.
    void SelectAtIndex(int selectedIndex) { SelectClamped(selectedIndex); }
    /// Activates or deactivates the root; `immediate` has no effect.
    void ToggleVisible(bool visible, bool immediate) {
        (void)immediate;
        if (engine::RectTransform* root = rootRect.Get()) root->gameObject()->SetActive(visible);
    }
    /// Returns pooled buttons under the item root to the UI pool, destroys any other child (at the end
    /// of the frame), and forgets the buttons and the selection.
    void ClearItems() {
        if (engine::Transform* parent = itemRoot.Get()) {
            engine::SpawnPool* pool = engine::PoolManager::FindPool(UIPrefabPool());
            for (int i = 0; i < parent->childCount(); ++i) {
                engine::GameObject* child = parent->GetChild(i)->gameObject();
                if (pool != nullptr && pool->IsSpawned(child)) {
                    pool->Despawn(child);
                    --i;
                } else {
                    engine::Object::Destroy(child);
                }
            }
        }
        items.clear();
        selected = nullptr;
    }

protected:
    using Transform = engine::Transform;

    void SelectClamped(int index) {
        if (items.empty()) {
            selected = nullptr;
            return;
        }
        const int last = static_cast<int>(items.size()) - 1;
        TItem* button = items[static_cast<std::size_t>(std::clamp(index, 0, last))].Get();
        selected = button;
        if (button == nullptr) return;
        button->Select();
        if (const TItemData* value = button->Value()) SelectionChanged.Raise(*value);
    }

    engine::Ref<TItem> selected;
    std::vector<engine::Ref<TItem>> items;
};

} // namespace Vantorra::UI
