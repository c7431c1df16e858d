#pragma once
// The texture names of one design record, as the migration routines rewrite them. The routines run
// over several frames, so they hold these pointers; the record must outlive the routine (the player
// state runs each migration to its end before the next).

#include <string>

namespace Vantorra::Game {

struct DesignTexturePathRefs {
    std::string* SavedTexturePath = nullptr;
    std::string* SavedMetallicTexturePath = nullptr;
    std::string* SavedNormalTexturePath = nullptr;

    /// The names of any record with the members SavedTexturePath, SavedMetallicTexturePath and
    /// SavedNormalTexturePath (the player's design record).
    template <typename TRecord>
    static DesignTexturePathRefs Of(TRecord& record) {
        return {&record.SavedTexturePath, &record.SavedMetallicTexturePath, &record.SavedNormalTexturePath};
    }
};

} // namespace Vantorra::Game
