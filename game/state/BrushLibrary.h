#pragma once
// The brushes in tray order, and the brush sizes.

#include "framework/Data/ContentLibrary.h"
#include "game/state/BrushAccessoryData.h"
#include "game/state/BrushConstants.h"
#include "game/state/BrushSizeData.h"

#include <memory>
#include <string>
#include <vector>

namespace Vantorra::Data {

class BrushLibrary : public Kestrion::Data::ContentLibrary<Game::BrushAccessoryData, BrushConstants> {
public:
    /// The library's type name, which is also its asset name under "Content/".
    static constexpr const char* TypeName = "BrushLibrary";

    const std::vector<std::shared_ptr<Data::BrushSizeData>>& BrushSizeData() const { return brushSizeData; }
    void SetBrushSizeData(std::vector<std::shared_ptr<Data::BrushSizeData>> sizes) {
        brushSizeData = std::move(sizes);
    }

    /// The brushes of Content() that are not Fake, in order, and their ids.
    std::vector<Game::BrushAccessoryData*> GetAllUnlockableBrushData() const;
    std::vector<std::string> GetAllUnlockableBrushDataIds() const;

    /// Builds the library from its JSON document; throws CatalogueError naming `fileName`.
    static std::shared_ptr<BrushLibrary> FromJson(const nlohmann::ordered_json& document,
                                                  const std::string& fileName);

private:
    std::vector<std::shared_ptr<Data::BrushSizeData>> brushSizeData;
};

} // namespace Vantorra::Data
