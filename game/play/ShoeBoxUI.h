#pragma once
// The labels printed on the shoe box: the level-complete checklist lines, the rating's stars and the
// price tag. The box holds it; the game manager hands it to the level-complete screen, which fills it in.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class GameObject;
class Text;
class Transform;
} // namespace engine

namespace Vantorra::UI {
class LevelCompleteChecklistItem;
}

namespace Vantorra::Game {

class ShoeBoxUI : public engine::Behaviour {
public:
    /// The checklist lines in the order they are printed (the first line of a bonus type is ticked).
    std::vector<engine::Ref<UI::LevelCompleteChecklistItem>> ChecklistItems;
    /// Punched whenever the price changes.
    engine::Ref<engine::Transform> CostLabelContainer;
    /// The price, as "$1,234.00".
    engine::Ref<engine::Text> CostLabel;
    /// The lit marks of the printed star slots, first to last; the screen shows the first `rating`.
    std::vector<engine::Ref<engine::GameObject>> Stars;
    /// The row of star slots; shown with the price tag.
    engine::Ref<engine::GameObject> StarsRow;

    /// Shows or hides the price tag and the stars: a box being filled shows neither, the finished box
    /// on the level-complete screen both.
    void ShowPriceTag(bool visible) const;

    /// Shows the first `rating` lit stars (clamped to the slots there are) and hides the others.
    void ShowRating(int rating) const;

    /// The lines that still exist, in order (a destroyed line is left out).
    std::vector<UI::LevelCompleteChecklistItem*> LiveChecklistItems() const;
};

} // namespace Vantorra::Game
