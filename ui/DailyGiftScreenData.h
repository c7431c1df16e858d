#pragma once
// What the daily gift calendar is opened with.

#include <vector>

namespace Vantorra::Data {
class DailyGiftLibraryData;
}

namespace Vantorra::UI {

struct DailyGiftScreenData {
    /// The whole gift schedule, in day order (catalogue records, owned by the library).
    std::vector<Data::DailyGiftLibraryData*> DailyGifts;
    /// Today's gift day: gifts claimed so far plus 1.
    int CurrentDay = 1;
};

} // namespace Vantorra::UI
