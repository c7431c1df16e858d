/*
 * Turns the player's completed designs into income, one cycle at a time. The routine begun in
 * Start calls ProcessCycle, which prices each design through SaleAmount and gathers the sales in a
 * ledger. With addCurrency the player is credited first and the event raised after; without it the
 * call only works out the total.
 */
#include "game/state/SalesManager.h"

#include "game/state/ABTestingManager.h"
#include "game/state/ContentManager.h"
#include "game/state/GameManager.h"
#include "game/state/LevelLibrary.h"
#include "game/state/UserData.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <set>

namespace Vantorra::Game {

void SalesManager::Awake() {
    if (!instance) instance = this;
}

void SalesManager::Start() {
    salesRoutine = StartCoroutine(CR_SalesCycle());
}

void SalesManager::OnDestroy() {
    StopCoroutine(salesRoutine);
    // The test keeps a second component from clearing the instance when it is destroyed.
    if (instance.Get() == this) instance = nullptr;
}

engine::Routine SalesManager::CR_SalesCycle() {
    while (true) {
        // The wait comes first, so nothing is sold at the moment of starting.
        co_yield engine::Wait::Seconds(SalesCycleFrequency);
        ProcessCycle(SalesCycleFrequency, true, 1.0f);
    }
}

float SalesManager::RoundToCents(float value) {
    // The float widened exactly, scaled and rounded ties-to-even: 0.005f lies just below the
    // midpoint and gives 0, while an exact 0.125 goes to 0.12.
    const double scaled = static_cast<double>(value) * 100.0;
    // nearbyint follows the thread's current rounding mode, so that mode is set for this one call
    // and then put back. For example, 0.375 scales to 37.5, rounds to 38 and gives 0.38.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(scaled);
    std::fesetround(previous);
    return static_cast<float>(rounded / 100.0);
}

float SalesManager::SaleAmount(float price, int sellFrequency, float cycleTime, float minimum) {
    if (sellFrequency <= 0) return 0.0f;
    const float raw = price / static_cast<float>(sellFrequency) * cycleTime;
    // A price of 2 with frequency 1000 over 1 second gives 0.002, which rounds to 0 and is lifted
    // to a minimum of 0.01. Rounding and minimum apply once per call, not once per second.
    return std::max(minimum, RoundToCents(raw));
}

float SalesManager::ProcessCycle(float cycleTime, bool addCurrency, float mult) {
    std::vector<SalesLedgerItem> ledger;
    GameManager* game = GameManager::Instance();
    UserData* user = game ? game->UserData() : nullptr;
    if (user == nullptr) return 0.0f;

    const std::optional<Game::HoldSaleShoeData>& held = user->HoldSaleShoeData();
    // The bonus is added, not multiplied: a multiplier of 2 becomes 3.
    if (Analytics::ABTestingManager* ab = Analytics::ABTestingManager::Instance();
        ab != nullptr && ab->Initialized() && ab->IdleBonuses())
        mult += user->IsIdleBonusValid() ? 1.0f : 0.0f;

    Data::ContentManager* content = Data::ContentManager::Instance();
    Data::LevelLibrary* library = content ? content->LevelLibrary() : nullptr;
    if (library != nullptr) {
        for (const UserLevelSaveData& record : user->GetCompletedLevels()) {
            // Only the normal list is searched, so a completed level that is not in it is skipped.
            const Data::NormalLevelData* level = library->FindNormalLevelById(record.LevelID);
            if (level == nullptr) continue;
            if (level->sellFrequency <= 0) {
                // Named once per level, not once a second.
                if (warnedLevels.insert(level->Id()).second)
                    engine::Log::Warning("SalesManager :: level '" + level->Id() +
                                         "' has no positive sellFrequency; its designs earn nothing");
                continue;
            }
            for (const UserLevelDesignData& design : record.Designs) {
                float base = design.Price;
                float minimum = MinSaleAmount;
                // The held design sells at its previous price and without the minimum, so it may
                // earn 0.
                if (held && held->LevelId == record.LevelID && held->DesignId == design.DesignID) {
                    base = held->PreviousSalePrice;
                    minimum = 0.0f;
                }
                const float amount = SaleAmount(base, level->sellFrequency, cycleTime, minimum);
                // The multiplier comes after rounding, so an amount can have more than two
                // decimals: 1.5 x 0.01 is 0.015.
                ledger.push_back(SalesLedgerItem{record.LevelID, design.DesignID, mult * amount});
            }
        }
    }

    if (addCurrency) {
        // An empty ledger is passed on and announced too, so listeners must cope with one.
        user->ProcessSaleLedger(ledger);
        OnSalesUpdated.Raise(ledger);
    }
    float total = 0.0f;
    for (const SalesLedgerItem& item : ledger)
        total += item.SaleAmount;
    return total;
}

} // namespace Vantorra::Game
