#pragma once
// What the game manager hands the in-game screen when a level loads.

namespace Vantorra::Data {
class DesignData;
} // namespace Vantorra::Data

namespace Vantorra::UI {

struct InGameScreenData {
    /// The design being played (a catalogue record; outlives the level). May be null for a level
    /// loaded without a design.
    Data::DesignData* DesignData = nullptr;
};

} // namespace Vantorra::UI
