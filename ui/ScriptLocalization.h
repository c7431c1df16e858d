#pragma once
// Accessors of the localised terms that code reads by name (the rest are looked up by the keys that
// catalogue records carry). Each accessor asks the term table again on every call, so a language
// change shows in the next call; the key constants are the table's "<category>/<term>" keys.

#include <array>
#include <string>
#include <string_view>

class ScriptLocalization {
public:
    ScriptLocalization() = delete;

    class AccessoriesScreen {
    public:
        static constexpr std::string_view GetButtonFormatKey = "AccessoriesScreen/GetButtonFormat";
        /// Format of the accessory get-button text.
        static std::string GetButtonFormat();
    };

    class AccessoryLabels {
    public:
        static constexpr std::string_view LabelShoeDesignProgressKey =
            "AccessoryLabels/LabelShoeDesignProgress";
        /// Caption of the level progress bar.
        static std::string LabelShoeDesignProgress();
    };

    class LevelCompleteScreen {
    public:
        static constexpr std::string_view ChecklistFreestyleMatchKey =
            "LevelCompleteScreen/ChecklistFreestyleMatch";
        static constexpr std::string_view ChecklistGuidedMatchKey =
            "LevelCompleteScreen/ChecklistGuidedMatch";
        static constexpr std::string_view ChecklistLaceUpKey = "LevelCompleteScreen/ChecklistLaceUp";
        static constexpr std::string_view ChecklistUnlockedLacesKey =
            "LevelCompleteScreen/ChecklistUnlockedLaces";
        static constexpr std::string_view ChecklistUnlockedBoxKey =
            "LevelCompleteScreen/ChecklistUnlockedBox";
        static constexpr std::string_view ChecklistPerfectBoxKey = "LevelCompleteScreen/ChecklistPerfectBox";
        static constexpr std::string_view ChecklistPremiumPaintKey =
            "LevelCompleteScreen/ChecklistPremiumPaint";
        /// Perfect-match line of a free-style design.
        static std::string ChecklistFreestyleMatch();
        /// Perfect-match line of a guided design.
        static std::string ChecklistGuidedMatch();
        /// Perfect-lace line.
        static std::string ChecklistLaceUp();
        /// Unlocked-laces line.
        static std::string ChecklistUnlockedLaces();
        /// Unlocked-box line.
        static std::string ChecklistUnlockedBox();
        /// Perfect-boxing line.
        static std::string ChecklistPerfectBox();
        /// Premium-paint line.
        static std::string ChecklistPremiumPaint();
    };

    class LevelDetailsScreen {
    public:
        static constexpr std::string_view LabelShopDesignKey = "LevelDetailsScreen/LabelShopDesign";
        static constexpr std::string_view LabelYourDesignKey = "LevelDetailsScreen/LabelYourDesign";
        /// Caption of a design tile the store offers.
        static std::string LabelShopDesign();
        /// Caption of a design tile the player made.
        static std::string LabelYourDesign();
    };

    class MainMenuScreen {
    public:
        static constexpr std::string_view DesignToUnlockFormatKey = "MainMenuScreen/DesignToUnlockFormat";
        static constexpr std::string_view FakeDataStringKey = "MainMenuScreen/FakeDataString";
        static constexpr std::string_view PluralDesignKey = "MainMenuScreen/PluralDesign";
        static constexpr std::string_view SingularDesignKey = "MainMenuScreen/SingularDesign";
        /// Format of the "designs to unlock" line of a locked shoe.
        static std::string DesignToUnlockFormat();
        static std::string FakeDataString();
        /// "designs", for counts other than one.
        static std::string PluralDesign();
        /// "design", for a count of one.
        static std::string SingularDesign();
    };

    class PremiumPaintTypes {
    public:
        static constexpr std::string_view GlossKey = "PremiumPaintTypes/Gloss";
        static constexpr std::string_view LeatherKey = "PremiumPaintTypes/Leather";
        static constexpr std::string_view MetallicKey = "PremiumPaintTypes/Metallic";
        static std::string Gloss();
        static std::string Leather();
        static std::string Metallic();
    };

    class Tutorial {
    public:
        static constexpr std::string_view BoxingTutorialKey = "Tutorial/BoxingTutorial";
        /// The boxing tutorial's second-step text.
        static std::string BoxingTutorial();
    };

    /// Every key above, in table order; the content check uses it to find terms the table lacks.
    static constexpr std::array<std::string_view, 19> AllTermKeys = {
        AccessoriesScreen::GetButtonFormatKey,
        AccessoryLabels::LabelShoeDesignProgressKey,
        LevelCompleteScreen::ChecklistFreestyleMatchKey,
        LevelCompleteScreen::ChecklistGuidedMatchKey,
        LevelCompleteScreen::ChecklistLaceUpKey,
        LevelCompleteScreen::ChecklistUnlockedLacesKey,
        LevelCompleteScreen::ChecklistUnlockedBoxKey,
        LevelCompleteScreen::ChecklistPerfectBoxKey,
        LevelCompleteScreen::ChecklistPremiumPaintKey,
        LevelDetailsScreen::LabelShopDesignKey,
        LevelDetailsScreen::LabelYourDesignKey,
        MainMenuScreen::DesignToUnlockFormatKey,
        MainMenuScreen::FakeDataStringKey,
        MainMenuScreen::PluralDesignKey,
        MainMenuScreen::SingularDesignKey,
        PremiumPaintTypes::GlossKey,
        PremiumPaintTypes::LeatherKey,
        PremiumPaintTypes::MetallicKey,
        Tutorial::BoxingTutorialKey,
    };

    /// The translation of `key` in the current language (the key itself when the table lacks it).
    static std::string Translate(std::string_view key);
};
