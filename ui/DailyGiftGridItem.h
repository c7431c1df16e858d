#pragma once
// One cell of the daily gift calendar: the day's label, its background (today or another day, plain
// or special), a tick for a day already claimed, the gift's icon (tinted for days still to come) and,
// for a special gift today or later, a particle effect that lives as long as the cell is enabled.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
} // namespace engine

namespace Vantorra::UI {

class DailyGiftGridItem : public engine::Behaviour {
public:
    /// The day label's pattern ({0}: the gift day).
    static constexpr const char* Day_Format = "Day {0}";

    // Set by the layout.
    std::shared_ptr<engine::Sprite> inactiveDayBg;
    std::shared_ptr<engine::Sprite> activeDayBg;
    /// Tint of a future day's gift icon.
    engine::Color futureDayGiftColour = engine::Color(1, 1, 1, 1);
    engine::Ref<engine::Image> giftImage;
    engine::Ref<engine::Text> dayLabel;
    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::GameObject> specialInactiveDayBg;
    engine::Ref<engine::GameObject> specialActiveDayBg;
    engine::Ref<engine::GameObject> tickImage;
    /// Prefab name of the special gift's particle effect; empty for none.
    std::string specialParticlePrefab;

    /// Fills the cell for gift day `dayUnlocked` as seen on `currentDay`; `icon` may be null (no
    /// picture). A particle effect spawned by an earlier Load is replaced.
    void Load(int currentDay, int dayUnlocked, std::shared_ptr<engine::Sprite> icon, bool isSpecial);
    /// Destroys the spawned particle effect (the calendar closed).
    void OnDisable() override;

    /// The spawned particle effect, or nullptr.
    engine::GameObject* Particles() const { return particles.Get(); }

private:
    void ClearParticles();
    engine::Ref<engine::GameObject> particles;
};

} // namespace Vantorra::UI
