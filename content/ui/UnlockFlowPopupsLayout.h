#pragma once
// The three pop-ups of the store's pop-up chain as the scene holds them: the offline earnings screen,
// the daily gift calendar (seven cells) and the VIP shoe offer, each a dimmed full-screen panel with
// its card in the middle. Laid out for the 1080 x 1920 reference canvas.

#include <string>

namespace engine {
class Transform;
}

namespace Vantorra::UI {
class DailyGiftScreen;
class OfflineRewardScreen;
class UIManager;
class VIPLevelScreen;
} // namespace Vantorra::UI

namespace Vantorra::Content {

class UnlockFlowPopupsLayout {
public:
    UnlockFlowPopupsLayout() = delete;

    /// Prefab names.
    static inline const std::string OfflineRewardPrefab = "UI/OfflineRewardScreen";
    static inline const std::string DailyGiftPrefab = "UI/DailyGiftScreen";
    static inline const std::string VIPLevelPrefab = "UI/VIPLevelScreen";
    /// The sparkle shown on a special gift's cell.
    static inline const std::string SpecialGiftParticlesPrefab = "UI/SpecialGiftParticles";
    /// Calendar cells of the daily gift screen.
    static constexpr int DailyGiftCells = 7;

    /// Registers the builders with the prefab registry; calling it again replaces them.
    static void Register();
    /// Builds the three screens under `screenParent` (the screen manager's rectangle) and hands them
    /// to the registry. Registers the prefabs first when they are not there yet.
    static void BuildInto(UI::UIManager& registry, engine::Transform* screenParent);
};

} // namespace Vantorra::Content
