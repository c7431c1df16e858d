#pragma once
// A premium paint: a colour with a tiled metallic and normal finish.

#include "game/state/AccessoryData.h"

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Vantorra::Game {

class PremiumPaintAccessoryData : public AccessoryData {
public:
    Data::PremiumPaintType paintType = Data::PremiumPaintType::Glossy;
    /// The brush visual's colour and the selection widget's swatch.
    engine::Color paintColour = engine::Color::white();
    /// Texture paths tiled into the metallic and normal paint textures.
    std::string metallicTileTexture;
    std::string normalTileTexture;
    /// Scale of the tiling.
    engine::Vector3 textureScale = engine::Vector3::one();

    /// The record's kind (fixed per class).
    Data::AccessoryType AccessoryType() const override { return Data::AccessoryType::PremiumPaint; }

    /// The localised label of a paint kind ("" for a value outside the enumeration).
    static std::string GetLabelFromType(Data::PremiumPaintType type);

    /// Fills the record from its catalogue entry; throws CatalogueError for a member of the wrong kind.
    void Read(const Data::CatalogueReader& reader) override;
};

} // namespace Vantorra::Game
