#pragma once
// The store decorations.

#include "framework/Data/ContentLibrary.h"
#include "game/state/EnvironmentConstants.h"
#include "game/state/EnvironmentData.h"

#include <memory>
#include <string>
#include <vector>

namespace Vantorra::Data {

class EnvironmentLibrary : public Kestrion::Data::ContentLibrary<EnvironmentData, EnvironmentConstants> {
public:
    /// The library's type name, which is also its asset name under "Content/".
    static constexpr const char* TypeName = "EnvironmentLibrary";

    /// Content() ordered by unlockOrder (equal orders keep catalogue order); built on first use and cached.
    const std::vector<EnvironmentData*>& SoretedEnvironmentData() const;
    /// Replaces the records; the sorted view is built again on its next use.
    void SetContent(ItemList value) override {
        ContentLibrary::SetContent(std::move(value));
        sorted = false;
    }

    /// Points every occluded-upgrade reference at its decoration; a reference whose id names no
    /// decoration is logged and dropped.
    void ResolveReferences(const std::string& fileName);

    /// Builds the library from its JSON document; throws CatalogueError naming `fileName`.
    static std::shared_ptr<EnvironmentLibrary> FromJson(const nlohmann::ordered_json& document,
                                                        const std::string& fileName);

private:
    mutable std::vector<EnvironmentData*> sortedEnvironmentData;
    mutable bool sorted = false;
};

} // namespace Vantorra::Data
