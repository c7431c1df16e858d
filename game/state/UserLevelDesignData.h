#pragma once
// One design the player has completed for a level, as the saved entry keeps it.

#include "framework/Save/SaveFields.h"

#include <string>

namespace Vantorra::Game {

struct UserLevelDesignData {
    /// Catalogue id of the design.
    std::string DesignID;
    /// The best star rating reached (0..5).
    int Rating = 0;
    /// Texture file names (relative to the persistent data folder). The metallic and normal names are
    /// empty unless the design was painted with premium paint.
    std::string SavedTexturePath;
    std::string SavedMetallicTexturePath;
    std::string SavedNormalTexturePath;
    /// Soft-currency price, settled by the level-complete screen.
    float Price = 0.0f;
    /// Everything the design has earned in idle sales.
    float LifetimeValue = 0.0f;
    /// Accessory ids the design was boxed in and laced with.
    std::string BoxId;
    std::string LacesId;

    /// Saved members, in this order.
    void DescribeSaveFields(SaveFields& fields) {
        fields.Add("DesignID", DesignID)
            .Add("Rating", Rating)
            .Add("SavedTexturePath", SavedTexturePath)
            .Add("SavedMetallicTexturePath", SavedMetallicTexturePath)
            .Add("SavedNormalTexturePath", SavedNormalTexturePath)
            .Add("Price", Price)
            .Add("LifetimeValue", LifetimeValue)
            .Add("BoxId", BoxId)
            .Add("LacesId", LacesId);
    }
};

} // namespace Vantorra::Game
