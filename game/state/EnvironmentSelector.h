#pragma once
// A reference to a store decoration by id; the library fills `environmentData` when it loads.

#include "game/state/CatalogueReader.h"

#include <string>

namespace Vantorra::Data {

class EnvironmentData;

class EnvironmentSelector {
public:
    /// The decoration named by `environmentId`, in the same library (nullptr until resolved).
    EnvironmentData* environmentData = nullptr;
    std::string environmentId;

    /// Fills the record from its catalogue entry; throws CatalogueError for a member of the wrong kind.
    void Read(const CatalogueReader& reader) { reader.Read("environmentId", environmentId); }
};

} // namespace Vantorra::Data
