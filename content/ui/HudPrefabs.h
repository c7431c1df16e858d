#pragma once
// Prefab builders of the shared HUD pieces, laid out for a portrait phone canvas of 1080 x 1920
// reference units: the screen header (with its balance counter) and the balance counter alone.

#include <string>

#include "engine/math/Color.h"

namespace engine {
class RectTransform;
class Transform;
}

namespace Kestrion::UI {
class TallyParticleHelper;
}

namespace Vantorra::UI {
class Header;
}

namespace Vantorra::Content {

class HudPrefabs {
public:
    HudPrefabs() = delete;

    /// Prefab names.
    static inline const std::string HeaderPrefab = "UI/Header";
    static inline const std::string CurrencyCounterPrefab = "UI/CurrencyCounter";
    /// The header's anchored y on tall narrow phones (below the notch), reference units; what sits
    /// under the header drops by as much there.
    static constexpr float NarrowScreenHeaderY = -90.0f;

    /// Registers the builders with the prefab registry; calling it again replaces them.
    static void Register();

    /// Whether a screen's header keeps its design-progress bar.
    enum class LevelBar { Keep, Hide };
    /// A header under `parent` (registering the builders first when they are missing); null when
    /// none could be built. With LevelBar::Hide the header's bar goes away for good: on screens whose
    /// design progress shows elsewhere or nowhere nothing would feed it, and it would stand empty.
    static UI::Header* AddHeader(engine::Transform* parent, LevelBar levelBar);
    /// Coins that burst from `origin` (up to `maxCoins`, tinted from `colour` to pale gold) and fly
    /// to the balance at the right end of `header` (of `fallback` without one); the returned helper,
    /// on `origin`, plays them when a credit is tallied.
    static Kestrion::UI::TallyParticleHelper* AddCoinFlight(engine::RectTransform* origin, UI::Header* header,
                                                            engine::Transform* fallback, engine::Color colour,
                                                            int maxCoins);
};

} // namespace Vantorra::Content
