#pragma once
// Watches a section's albedo through its mask and tells the section after every read-back.

#include "engine/paint/TextureMonitor.h"

#include <functional>

namespace Vantorra::Game {

class ShoeSectionMonitor : public engine::TextureMonitor {
public:
    ShoeSectionMonitor() = default;

    /// Called after each read-back, when set (the section sets it when it wakes).
    std::function<void()> OnSectionUpdated;

    /// Only raises OnSectionUpdated.
    void HandleComplete(int boost) override;
};

} // namespace Vantorra::Game
