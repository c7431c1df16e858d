/*
 * Switches the printed labels on and off, skipping references that no longer resolve, so a partly
 * destroyed label set still works.
 */
#include "game/play/ShoeBoxUI.h"

#include "ui/LevelCompleteChecklistItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Vantorra::Game {

std::vector<UI::LevelCompleteChecklistItem*> ShoeBoxUI::LiveChecklistItems() const {
    std::vector<UI::LevelCompleteChecklistItem*> items;
    for (const auto& item : ChecklistItems)
        if (UI::LevelCompleteChecklistItem* line = item.Get()) items.push_back(line);
    return items;
}

void ShoeBoxUI::ShowPriceTag(bool visible) const {
    if (engine::Transform* tag = CostLabelContainer.Get()) tag->gameObject()->SetActive(visible);
    if (engine::GameObject* row = StarsRow.Get()) row->SetActive(visible);
}

void ShoeBoxUI::ShowRating(int rating) const {
    int index = 0;
    for (const auto& star : Stars) {
        // With three slots, a rating of 2 lights indexes 0 and 1 and hides 2; a rating of 5 lights
        // all three, and 0 or less lights none.
        if (engine::GameObject* lit = star.Get()) lit->SetActive(index < rating);
        // Counts missing stars too, so the later ones keep their slot number.
        ++index;
    }
}

} // namespace Vantorra::Game
