#pragma once
// Idle sales: every finished design of a normal shoe model sells on its own, once a second, for as
// long as this component's object is active (the store does not have to be shown). The same cycle,
// given a long cycle time, values the earnings of the time the game was closed.
//
// Main thread only; the credit and the event of one cycle happen in the same frame.

#include "game/state/SalesLedgerItem.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <set>
#include <string>
#include <vector>

namespace Vantorra::Game {

class SalesManager : public engine::Behaviour {
public:
    using SalesUpdatedDelegate = engine::Event<const std::vector<SalesLedgerItem>&>;

    /// Seconds between two idle-sales cycles (scaled game time).
    static constexpr float SalesCycleFrequency = 1.0f;
    /// The least a design sells for in one cycle (the held design excepted).
    static constexpr float MinSaleAmount = 0.01f;

    /// Raised after each credited cycle with its ledger; heard by the shelves and the level details.
    static inline SalesUpdatedDelegate OnSalesUpdated;

    /// The component that woke first and is still alive, or nullptr.
    static SalesManager* Instance() { return instance.Get(); }

    void Awake() override;
    /// Starts the cycle routine: wait one second, ProcessCycle(1, true, 1), forever.
    void Start() override;
    void OnDestroy() override;

    /// Values one cycle of `cycleTime` seconds over the player's completed normal designs and returns
    /// the total. With `addCurrency` the ledger is credited to the player and OnSalesUpdated raised.
    /// `mult` scales every sale; it gains 1 while the idle bonus is valid (A/B flag IdleBonuses on).
    /// A level whose sellFrequency is not positive earns nothing.
    float ProcessCycle(float cycleTime, bool addCurrency, float mult);

    /// One design's sale before the multiplier: `price` / `sellFrequency` x `cycleTime` in single
    /// precision, rounded to 2 decimals (the float's exact value, ties to even), never below
    /// `minimum`. 0 when `sellFrequency` is not positive.
    static float SaleAmount(float price, int sellFrequency, float cycleTime, float minimum);
    /// `value` rounded to 2 decimals as its exact binary value reads, ties to even.
    static float RoundToCents(float value);

private:
    engine::Routine CR_SalesCycle();

    static inline engine::Ref<SalesManager> instance;
    engine::RoutineHandle salesRoutine;
    std::set<std::string> warnedLevels;
};

} // namespace Vantorra::Game
