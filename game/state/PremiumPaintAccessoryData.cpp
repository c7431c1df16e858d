/*
 * Maps a paint kind to its localised label and fills a paint record from its catalogue entry,
 * base-class members first.
 */
#include "game/state/PremiumPaintAccessoryData.h"

#include "game/state/GameLibrary.h"

namespace Vantorra::Game {

std::string PremiumPaintAccessoryData::GetLabelFromType(Data::PremiumPaintType type) {
    // With no default case, a compiler that checks enum switches can warn when a new kind has no
    // label.
    switch (type) {
    case Data::PremiumPaintType::Glossy:
        // This key ends in "Gloss", so keys cannot be built from the enumerator names.
        return Data::GameLibrary::GetLocalizedString("PremiumPaintTypes/Gloss");
    case Data::PremiumPaintType::Metallic:
        return Data::GameLibrary::GetLocalizedString("PremiumPaintTypes/Metallic");
    case Data::PremiumPaintType::Leather:
        return Data::GameLibrary::GetLocalizedString("PremiumPaintTypes/Leather");
    }
    return {};
}

void PremiumPaintAccessoryData::Read(const Data::CatalogueReader& reader) {
    AccessoryData::Read(reader);
    reader.ReadEnum("paintType", paintType);
    reader.Read("paintColour", paintColour);
    reader.Read("metallicTileTexture", metallicTileTexture);
    reader.Read("normalTileTexture", normalTileTexture);
    reader.Read("textureScale", textureScale);
}

} // namespace Vantorra::Game
