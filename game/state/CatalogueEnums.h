/*
 * Pairs each enumeration with a table of its member names, so that a value can be turned into
 * text. A macro specialises EnumNames for each enumeration, and EnumName uses the value as an
 * index into that table. This works only while the members count up from 0 without gaps and the
 * names stand in the same order, and the compiler checks neither. A new member therefore needs its
 * name at the matching place in the table.
 */
#pragma once
// The catalogue's enumerations, with the member names the JSON assets use (a member may also be given
// by its number). EnumNames<E>::names lists the members in value order.

#include <array>
#include <string_view>

namespace Vantorra::Data {

// Because assets may give a member by its number, existing numbers here and below must stay as
// they are; a new member belongs at the end.
enum class LevelType { Normal = 0, VIP = 1 };
enum class DisplayType { Normal = 0, Special = 1 };
enum class DesignType { Guided = 0, FreeStyle = 1 };
enum class VIPUnlockType { DesignCount = 0, GiftOnly = 1 };
// GetCollectiveNounForType builds localisation keys from these names, so a changed name in the
// table also changes the key that is looked up.
enum class AccessoryType { Laces = 0, ShoeBox = 1, PremiumPaint = 2, Brush = 3 };
/// RV: unlocked by a rewarded video; Cash: bought for its price; GiftOnly: only as a daily gift;
/// Fake: a placeholder that is never unlockable.
enum class AccessoryUnlockType { RV = 0, Cash = 1, GiftOnly = 2, Fake = 3, UnlockedByDefault = 4 };
enum class PremiumPaintType { Glossy = 0, Metallic = 1, Leather = 2 };
enum class BrushSettingType { OnlyWhileMoving = 0, OnWhileControlled = 1 };
enum class PaintingSFXType { VolumeBasedOnSpeed = 0, Default = 1 };
enum class BrushSizeType { Small = 0, Medium = 1, Large = 2 };
enum class SectionDeselectionMode { OnRelease = 0, TapOutside = 1 };
enum class DailyGiftType { Accessory = 0, Brush = 1, Shoe = 2 };
enum class EnvironmentUnlockType { CurrencyCost = 0, WatchAd = 1, None = 2 };
enum class RatingBonusType {
    PerfectMatch = 0,
    PerfectLace = 1,
    UsedUnlockedLaces = 2,
    UsedUnlockedShoeBox = 3,
    PerfectBoxing = 4,
    UsedPremiumPaint = 5
};
enum class ChallengeInterval { DailyChallenge = 0, WeeklyChallenge = 1 };
enum class MissionType {
    None = 0,
    MakeXMoneyInADay = 1,
    ReachXMoney = 2,
    SpendXInShop = 3,
    UnlockNShoes = 4,
    MakeNShoes = 5,
    MakeNCustomShoes = 6,
    GetNStarsDesign = 7,
    UnlockNShoelaces = 8,
    UnlockNewShoebox = 9,
    CompleteNChallenges = 10,
    MakeXMoneyInAnHour = 11,
    MakeShoesWorthXMoney = 12
};
enum class ChallengeRewardType {
    None = 0,
    FreeCurrency = 1,
    ShoeUnlock = 2,
    VIPShoeUnlock = 3,
    PaintAccessory = 4,
    ShoeboxAccessory = 5
};

// Declared without a body, so calling EnumName for an enumeration that has no table fails to
// compile.
template <typename E> struct EnumNames;

// The array takes its size from the names given, so a forgotten last name still compiles: with
// three names for AccessoryType, Brush (3) would give "".
#define VANTORRA_ENUM_NAMES(Type, ...)                                                                       \
    template <> struct EnumNames<Type> {                                                                     \
        static constexpr auto names = std::to_array<std::string_view>({__VA_ARGS__});                        \
    };

// The position is the value: "VIP" stands second because LevelType::VIP is 1.
VANTORRA_ENUM_NAMES(LevelType, "Normal", "VIP")
VANTORRA_ENUM_NAMES(DisplayType, "Normal", "Special")
VANTORRA_ENUM_NAMES(DesignType, "Guided", "FreeStyle")
VANTORRA_ENUM_NAMES(VIPUnlockType, "DesignCount", "GiftOnly")
VANTORRA_ENUM_NAMES(AccessoryType, "Laces", "ShoeBox", "PremiumPaint", "Brush")
VANTORRA_ENUM_NAMES(AccessoryUnlockType, "RV", "Cash", "GiftOnly", "Fake", "UnlockedByDefault")
VANTORRA_ENUM_NAMES(PremiumPaintType, "Glossy", "Metallic", "Leather")
VANTORRA_ENUM_NAMES(BrushSettingType, "OnlyWhileMoving", "OnWhileControlled")
VANTORRA_ENUM_NAMES(PaintingSFXType, "VolumeBasedOnSpeed", "Default")
VANTORRA_ENUM_NAMES(BrushSizeType, "Small", "Medium", "Large")
VANTORRA_ENUM_NAMES(SectionDeselectionMode, "OnRelease", "TapOutside")
VANTORRA_ENUM_NAMES(DailyGiftType, "Accessory", "Brush", "Shoe")
VANTORRA_ENUM_NAMES(EnvironmentUnlockType, "CurrencyCost", "WatchAd", "None")
VANTORRA_ENUM_NAMES(RatingBonusType, "PerfectMatch", "PerfectLace", "UsedUnlockedLaces",
                    "UsedUnlockedShoeBox", "PerfectBoxing", "UsedPremiumPaint")
VANTORRA_ENUM_NAMES(ChallengeInterval, "DailyChallenge", "WeeklyChallenge")
VANTORRA_ENUM_NAMES(MissionType, "None", "MakeXMoneyInADay", "ReachXMoney", "SpendXInShop", "UnlockNShoes",
                    "MakeNShoes", "MakeNCustomShoes", "GetNStarsDesign", "UnlockNShoelaces",
                    "UnlockNewShoebox", "CompleteNChallenges", "MakeXMoneyInAnHour", "MakeShoesWorthXMoney")
VANTORRA_ENUM_NAMES(ChallengeRewardType, "None", "FreeCurrency", "ShoeUnlock", "VIPShoeUnlock",
                    "PaintAccessory", "ShoeboxAccessory")

#undef VANTORRA_ENUM_NAMES

/// The member's name as written in code ("Laces"); "" for a value outside the enumeration.
template <typename E> constexpr std::string_view EnumName(E value) {
    // A negative value becomes a very large unsigned number, so the one comparison below rejects
    // values on both sides. AccessoryType 2 gives "PremiumPaint", while 4 equals the table's size
    // and gives "".
    const auto index = static_cast<std::size_t>(value);
    return index < EnumNames<E>::names.size() ? EnumNames<E>::names[index] : std::string_view{};
}

} // namespace Vantorra::Data
