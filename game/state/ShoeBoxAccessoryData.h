#pragma once
// A shoe box.

#include "game/state/AccessoryData.h"

namespace Vantorra::Game {

class ShoeBoxAccessoryData : public AccessoryData {
public:
    /// Material path of the box.
    std::string boxMaterial;

    /// The record's kind (fixed per class).
    Data::AccessoryType AccessoryType() const override { return Data::AccessoryType::ShoeBox; }

    /// Fills the record from its catalogue entry; throws CatalogueError for a member of the wrong kind.
    void Read(const Data::CatalogueReader& reader) override {
        AccessoryData::Read(reader);
        reader.Read("boxMaterial", boxMaterial);
    }
};

} // namespace Vantorra::Game
