#pragma once
// What the level manager hands the design-complete screen.

namespace Vantorra::Data {
class DesignData;
}

namespace Vantorra::UI {

struct DesignCompleteScreenData {
    /// The design just finished (catalogue-owned; may be null, then no reference is shown).
    Data::DesignData* DesignData = nullptr;
    /// Star rating, 0 to 5.
    int Stars = 0;
};

} // namespace Vantorra::UI
