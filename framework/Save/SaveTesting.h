#pragma once
// Buttons for trying the save store by hand (debug builds, tools).

#include "engine/core/Component.h"

class SaveTesting : public engine::Behaviour {
public:
    /// Saves through the store's instance; nothing when there is none.
    void CallSave();
    /// Loads through the store's instance; nothing when there is none.
    void CallLoad();
};
