/*
 * Fills a shoe model's record from its catalogue entry, then answers lookups from those fields:
 * the currency value for a star rating, and which prefab name to use.
 */
#include "game/state/LevelData.h"

#include "game/state/CatalogueHooks.h"

namespace Vantorra::Data {

int LevelData::GetRatingValue(int rating) const {
    // With three values, rating 3 reads index 2, while ratings 0 and 4 both give 0.
    if (rating < 1 || rating > static_cast<int>(ratingValues.size())) return 0;
    return ratingValues[static_cast<std::size_t>(rating - 1)];
}

const std::string& LevelData::PaintingPrefab() const {
    // Both getters return references to members, so the result must not outlive this record.
    if (!copyrightPaintingPrefab.empty() && CatalogueHooks::UseAlternativeShoes())
        return copyrightPaintingPrefab;
    return paintingPrefab;
}

const std::string& LevelData::ShopPrefab() const {
    if (!copyrightShopPrefab.empty() && CatalogueHooks::UseAlternativeShoes()) return copyrightShopPrefab;
    return shopPrefab;
}

void LevelData::Read(const CatalogueReader& reader) {
    reader.ReadId(*this);
    reader.Read("name", name);
    reader.Read("descriptionLocalizationKey", descriptionLocalizationKey);
    reader.Read("ratingValues", ratingValues);
    reader.Read("designsToUnlock", designsToUnlock);
    reader.Read("isFakeData", isFakeData);
    reader.Read("paintingPrefab", paintingPrefab);
    reader.Read("shopPrefab", shopPrefab);
    reader.Read("copyrightPaintingPrefab", copyrightPaintingPrefab);
    reader.Read("copyrightShopPrefab", copyrightShopPrefab);
    reader.ReadRecords<DesignData>("designs", designs);
    // An entry without a designer leaves that member as it was.
    if (reader.Has("designer")) designer.Read(reader.Child("designer"));
    reader.Read("shoeNameSprite", shoeNameSprite);
    reader.Read("shoeNameHeight", shoeNameHeight);
    reader.Read("shareShoeNameHeight", shareShoeNameHeight);
}

} // namespace Vantorra::Data
