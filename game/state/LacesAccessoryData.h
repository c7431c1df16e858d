#pragma once
// A pair of laces.

#include "game/state/AccessoryData.h"

namespace Vantorra::Game {

class LacesAccessoryData : public AccessoryData {
public:
    /// Material path of the laces on the shoe, the display shoe and the boxed pair.
    std::string laceMaterial;

    /// The record's kind (fixed per class).
    Data::AccessoryType AccessoryType() const override { return Data::AccessoryType::Laces; }

    /// Fills the record from its catalogue entry; throws CatalogueError for a member of the wrong kind.
    void Read(const Data::CatalogueReader& reader) override {
        AccessoryData::Read(reader);
        reader.Read("laceMaterial", laceMaterial);
    }
};

} // namespace Vantorra::Game
