#pragma once
// Base of every component whose members the save store persists. A saveable describes its
// persisted members in DescribeSaveFields (see SaveFields.h) and is told when they were copied in
// (OnLoadComplete) or when the store holds nothing for it (OnFirstLoad).

#include "engine/core/Component.h"
#include "framework/Save/SaveFields.h"

#include <string>
#include <vector>

class SaveableBehaviour : public engine::Behaviour {
public:
    /// Registers with the save store when its instance exists, which loads this component at once.
    /// Woken before the store, it waits: the store registers it when the store itself wakes.
    /// Overrides call the base.
    void Awake() override;

    /// The id of this saveable's entry: the short name of its run-time class (no namespace), fixed on
    /// first call.
    const std::string& UUID() const;

    /// Runs after the saved members were copied in (also after a load in which some members did not
    /// convert and kept their values).
    virtual void OnLoadComplete() {}
    /// Runs when the store holds no usable entry for this id: a first start.
    virtual void OnFirstLoad() {}

    /// Adds the persisted members in entry order; the base persists none. See SaveFields.h.
    virtual void DescribeSaveFields(SaveFields& fields) { (void)fields; }

private:
    friend class SaveManager;
    /// Saveables that woke while no store existed, in wake order; the store takes them when it wakes.
    static std::vector<engine::Ref<SaveableBehaviour>> TakeWaitingForStore();
    static inline std::vector<engine::Ref<SaveableBehaviour>> waitingForStore;

    mutable std::string uuid;
};
