#include "game/play/ShoeBoxUI.h"

#include "ui/LevelCompleteChecklistItem.h"

namespace Vantorra::Game {

std::vector<UI::LevelCompleteChecklistItem*> ShoeBoxUI::LiveChecklistItems() const {
    std::vector<UI::LevelCompleteChecklistItem*> items;
    for (const auto& item : ChecklistItems)
        if (UI::LevelCompleteChecklistItem* line = item.Get()) items.push_back(line);
    return items;
}

} // namespace Vantorra::Game
