/*
 * Draws one day of the gift calendar by comparing its day with the current one, and owns the
 * particle effect it may spawn. Load sets each optional part on or off anew, so a cell can be
 * filled again for another day.
 */
#include "ui/DailyGiftGridItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Vantorra::UI {

void DailyGiftGridItem::Load(int currentDay, int dayUnlocked, std::shared_ptr<engine::Sprite> icon, bool isSpecial) {
    // Exactly one of the three holds: on day 3, the cell of day 2 is past, day 3 is today and day
    // 4 is future.
    const bool isToday = currentDay == dayUnlocked;
    const bool isPast = dayUnlocked < currentDay;
    const bool isFuture = dayUnlocked > currentDay;

    if (engine::Text* label = dayLabel.Get()) label->SetText(engine::Format(Day_Format, dayUnlocked));
    if (engine::Image* bg = bgImage.Get()) bg->SetSprite(isToday ? activeDayBg : inactiveDayBg);
    // At most one special background is on, and a plain gift turns both off.
    if (engine::GameObject* special = specialActiveDayBg.Get()) special->SetActive(isSpecial && isToday);
    if (engine::GameObject* special = specialInactiveDayBg.Get()) special->SetActive(isSpecial && !isToday);
    if (engine::GameObject* tick = tickImage.Get()) tick->SetActive(isPast);

    // Cleared before the test below, so a cell that no longer qualifies also loses its old effect.
    ClearParticles();
    if (isSpecial && !isPast && !specialParticlePrefab.empty()) {
        if (engine::Prefabs::Has(specialParticlePrefab)) {
            if (engine::GameObject* spawned = engine::Prefabs::Instantiate(specialParticlePrefab, transform())) {
                spawned->transform()->SetLocalPosition({0, 0, 0});
                // Kept so that the next Load or OnDisable can destroy it.
                particles = spawned;
            }
        } else {
            engine::Log::Warning("DailyGiftGridItem :: no prefab '" + specialParticlePrefab + "' for the special gift");
        }
    }

    if (engine::Image* image = giftImage.Get()) {
        image->SetSprite(icon);
        image->SetEnabled(icon != nullptr); // an image without a sprite would draw a plain box
        image->SetColor(isFuture ? futureDayGiftColour : engine::Color(1, 1, 1, 1));
    }
}

void DailyGiftGridItem::OnDisable() {
    ClearParticles();
}

void DailyGiftGridItem::ClearParticles() {
    if (engine::GameObject* spawned = particles.Get()) engine::Object::Destroy(spawned);
    particles = nullptr;
}

} // namespace Vantorra::UI
