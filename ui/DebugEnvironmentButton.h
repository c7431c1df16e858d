#pragma once
// One store decoration in the developer menu: its name, a mark while it is unlocked, and a press
// that unlocks it for free or takes it away again, the store's decorations following at once.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace Vantorra::Data {
class EnvironmentData;
}

namespace Vantorra::UI {

class DebugEnvironmentButton : public engine::Behaviour {
public:
    // Set by the layout.
    engine::Ref<engine::Text> buttonLabel;
    engine::Ref<engine::GameObject> selectedIcon;

    /// Shows `environmentData` (a catalogue record, which outlives the menu) as unlocked or not.
    void Load(const Data::EnvironmentData* environmentData, bool isUnlocked);
    /// Unlocks the decoration without payment, or removes it when it was unlocked.
    void OnPressButton();

    const Data::EnvironmentData* EnvironmentData() const { return environmentData; }
    bool IsUnlocked() const { return isUnlocked; }

private:
    const Data::EnvironmentData* environmentData = nullptr;
    bool isUnlocked = false;
};

} // namespace Vantorra::UI
