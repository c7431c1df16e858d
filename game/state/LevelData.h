#pragma once
// One shoe model (a level) and its designs. Normal and VIP levels derive from it.

#include "framework/Data/ContentItem.h"
#include "game/state/CatalogueReader.h"
#include "game/state/DesignData.h"
#include "game/state/DesignerSelector.h"

#include <memory>
#include <string>
#include <vector>

namespace Vantorra::Data {

class LevelData : public Kestrion::Data::ContentItem {
public:
    /// The shoe model's display name (also names a special shelf's scene object).
    std::string name;
    std::string descriptionLocalizationKey;
    /// Currency value of a design by its star rating: entry n - 1 belongs to n stars.
    std::vector<int> ratingValues;
    /// The design count at which this shoe model unlocks.
    int designsToUnlock = 0;
    /// A placeholder: kept in the raw lists (shelf and index) but left out of Content and lookups.
    bool isFakeData = false;
    /// Prefab names of the paintable shoe and of the display shoe.
    std::string paintingPrefab;
    std::string shopPrefab;
    /// Optional alternatives, used only while the debug switch for alternative shoes is on.
    std::string copyrightPaintingPrefab;
    std::string copyrightShopPrefab;
    /// The designs in order; the first guided one is where a first-time player starts.
    std::vector<std::shared_ptr<DesignData>> designs;
    DesignerSelector designer;
    /// Asset path of the name plate sprite.
    std::string shoeNameSprite;
    /// Heights of the name plate on the level details screen and in the shared image.
    float shoeNameHeight = 30.5f;
    float shareShoeNameHeight = 60.0f;

    /// The record's kind (fixed per class).
    virtual Data::LevelType LevelType() const = 0;

    /// Currency value of a design rated `rating` stars; 0 outside 1..ratingValues.size().
    int GetRatingValue(int rating) const;

    /// The alternative prefab when it is set and the debug switch is on; otherwise the normal one.
    const std::string& PaintingPrefab() const;
    const std::string& ShopPrefab() const;

    /// Fills the record from one catalogue entry (derived kinds read their own fields after these).
    virtual void Read(const CatalogueReader& reader);
};

} // namespace Vantorra::Data
