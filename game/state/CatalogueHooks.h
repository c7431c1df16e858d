#pragma once
// What the catalogue asks of parts of the game built on top of it, without depending on them:
// the player's unlocked ids (player state) and the debug menu's switch to the alternative shoe
// models. Each is installed by its owner when it starts; until then the catalogue reads "nothing
// unlocked" and "switch off". Translations come from the localisation table unless a Translate hook
// replaces it (tools and tests).

#include <functional>
#include <string>
#include <vector>

namespace Vantorra::Data {

class CatalogueHooks {
public:
    /// The ids of every accessory and brush the player has unlocked (accessories first).
    static inline std::function<std::vector<std::string>()> UnlockedItemIds;
    /// Replaces the localisation table: the translation of a key in the current language ("" when none).
    static inline std::function<std::string(const std::string&)> Translate;
    /// True while the debug menu asks for the alternative shoe models and reference images.
    static inline std::function<bool()> AreShoesIllegal;

    /// UnlockedItemIds(), or an empty list when not installed.
    static std::vector<std::string> GetUnlockedItemIds() {
        return UnlockedItemIds ? UnlockedItemIds() : std::vector<std::string>{};
    }
    /// Translate(key) when installed, else the localisation table's text for the key ("" when none).
    static std::string GetTranslation(const std::string& key);
    /// AreShoesIllegal(), or false when not installed.
    static bool UseAlternativeShoes() { return AreShoesIllegal && AreShoesIllegal(); }
    /// Removes every hook (tests, and owners that go away).
    static void Reset() {
        UnlockedItemIds = nullptr;
        Translate = nullptr;
        AreShoesIllegal = nullptr;
    }
};

} // namespace Vantorra::Data
