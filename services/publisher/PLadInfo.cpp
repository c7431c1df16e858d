/*
 * Builds a one-line text of an ad impression.
 */
#include "services/publisher/PLadInfo.h"

#include <sstream>

namespace Pellora {

std::string PLadInfo::ToString() const {
    // The stream's default format keeps six significant digits, so a revenue of 0.0123456789 is
    // written as 0.0123457.
    std::ostringstream revenue;
    revenue << Revenue;
    return "[AdInfo adUnitIdentifier: " + AdUnitIdentifier + ", adFormat: " + AdFormat +
           ", networkName: " + NetworkName + ", networkPlacement: " + NetworkPlacement +
           ", creativeIdentifier: " + CreativeIdentifier + ", placement: " + Placement +
           ", revenue: " + revenue.str() + ", revenuePrecision: " + RevenuePrecision + "]";
}

} // namespace Pellora
