#pragma once
// One ad impression as the ad network reports it, relayed to analytics and attribution.

#include <string>

namespace Pellora {

struct PLadInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string CreativeIdentifier;
    /// In the currency the ad network reports (US dollars for ours).
    double Revenue = 0.0;
    std::string RevenuePrecision;

    /// "[AdInfo adUnitIdentifier: ..., revenuePrecision: ...]".
    std::string ToString() const;
};

} // namespace Pellora
