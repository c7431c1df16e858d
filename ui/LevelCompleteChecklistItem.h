#pragma once
// One line of the level-complete checklist printed on the shoe box: a bonus type, its label and a
// tick driven by the line's animator.

#include "game/state/CatalogueEnums.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Animator;
class Text;
} // namespace engine

namespace Vantorra::Data {
struct LevelConstants;
}

namespace Vantorra::UI {

class LevelCompleteChecklistItem : public engine::Behaviour {
public:
    /// Animator bool: the line is ticked.
    static inline const std::string Bool_IsOn = "Bool_IsOn";

    // Set by the box's builder.
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Text> label;
    Data::RatingBonusType bonusType = Data::RatingBonusType::PerfectMatch;

    /// Throws std::runtime_error "No animator assigned to LevelCompleteChecklistItem object." when
    /// the line wakes without its animator.
    void Awake() override;

    /// Writes the line's label for this bonus type (the perfect-match line reads differently for a
    /// free-style design); the tick is left as it is.
    void Load(Data::DesignType designType);
    /// Ticks or unticks the line.
    void SetChecked(bool isChecked);

    Data::RatingBonusType BonusType() const { return bonusType; }
    /// The localised label text for a bonus type and design type.
    static std::string LabelFor(Data::RatingBonusType bonusType, Data::DesignType designType);
    /// The level library's constants, or the defaults without a catalogue.
    static const Data::LevelConstants& LevelConstants();
};

} // namespace Vantorra::UI
