/*
 * Lists the brushes a player can unlock and builds the library, with its brush sizes, from a JSON
 * document.
 */
#include "game/state/BrushLibrary.h"

#include "game/state/CatalogueLoading.h"

namespace Vantorra::Data {

std::vector<Game::BrushAccessoryData*> BrushLibrary::GetAllUnlockableBrushData() const {
    std::vector<Game::BrushAccessoryData*> brushes;
    // Empty entries are skipped here, which lets GetAllUnlockableBrushDataIds use each pointer
    // without a check of its own.
    for (const auto& brush : Content())
        if (brush && brush->unlockType != AccessoryUnlockType::Fake) brushes.push_back(brush.get());
    return brushes;
}

std::vector<std::string> BrushLibrary::GetAllUnlockableBrushDataIds() const {
    std::vector<std::string> ids;
    for (const Game::BrushAccessoryData* brush : GetAllUnlockableBrushData())
        ids.push_back(brush->Id());
    return ids;
}

std::shared_ptr<BrushLibrary> BrushLibrary::FromJson(const nlohmann::ordered_json& document,
                                                     const std::string& fileName) {
    return CatalogueLoading::Load<BrushLibrary>(
        document, fileName, [](BrushLibrary& library, const CatalogueReader& reader) {
            // The sizes are separate from Content(), so this callback reads them from their own
            // array and moves the finished list into the library.
            std::vector<std::shared_ptr<Data::BrushSizeData>> sizes;
            reader.ReadRecords<Data::BrushSizeData>("brushSizeData", sizes);
            library.SetBrushSizeData(std::move(sizes));
        });
}

} // namespace Vantorra::Data
