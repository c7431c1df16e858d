/*
 * Gives compile-time names for sound groups, plus an array of them all, so callers use an
 * identifier the compiler checks in place of a loose string. Each constant views a string literal,
 * so it owns nothing, needs no start-up work and stays valid for the whole run. The array is built
 * from the constants themselves, so an edited value reaches it, but a new constant has to be added
 * there by hand.
 */
#pragma once
// Names of the sound groups the audio mixer plays; each value equals its member name.

#include <array>
#include <string_view>

namespace Kestrion::Generated {

// Serves purely as a scope: SoundClipNames::SFX::Box_Open is read without creating an object.
struct SoundClipNames {
    // Static constexpr members are implicitly inline, so many source files can include them
    // without a separate definition. The array's size is written out as 39: listing a 40th name
    // without raising it fails to compile, while a size larger than the list leaves empty views at
    // the end.
    struct SFX {
        // The text repeats the identifier letter for letter, case and underscores included. The
        // compiler does not compare the two, so rename both together.
        static constexpr std::string_view Accessory_Unlocked = "Accessory_Unlocked";
        static constexpr std::string_view Box_Open = "Box_Open";
        static constexpr std::string_view Box_Close = "Box_Close";
        static constexpr std::string_view Box_Select = "Box_Select";
        static constexpr std::string_view Box_Spawn = "Box_Spawn";
        static constexpr std::string_view Button_Shoe = "Button_Shoe";
        static constexpr std::string_view Button_Soft = "Button_Soft";
        static constexpr std::string_view Button_Loud = "Button_Loud";
        static constexpr std::string_view Button_Close = "Button_Close";
        static constexpr std::string_view Button_Tap = "Button_Tap";
        // A different string from Painting_Complete; a lookup by one does not match the other.
        static constexpr std::string_view Button_PaintingComplete = "Button_PaintingComplete";
        static constexpr std::string_view Discard_Design = "Discard_Design";
        static constexpr std::string_view Fireworks = "Fireworks";
        static constexpr std::string_view Lace_Loop_Ding = "Lace_Loop_Ding";
        static constexpr std::string_view Lace_Loop_Confetti = "Lace_Loop_Confetti";
        static constexpr std::string_view Lace_Select = "Lace_Select";
        static constexpr std::string_view Lacing_Bow_Appear = "Lacing_Bow_Appear";
        static constexpr std::string_view Lacing_Complete = "Lacing_Complete";
        static constexpr std::string_view Objective_Complete = "Objective_Complete";
        // The five PaintingLoop_ names differ only in the suffix after the underscore.
        static constexpr std::string_view PaintingLoop_Brush = "PaintingLoop_Brush";
        static constexpr std::string_view PaintingLoop_Gun = "PaintingLoop_Gun";
        static constexpr std::string_view PaintingLoop_Roller = "PaintingLoop_Roller";
        static constexpr std::string_view PaintingLoop_Sponge = "PaintingLoop_Sponge";
        static constexpr std::string_view PaintingLoop_SprayCan = "PaintingLoop_SprayCan";
        static constexpr std::string_view Painting_Complete = "Painting_Complete";
        static constexpr std::string_view Painting_Tool_Select = "Painting_Tool_Select";
        static constexpr std::string_view Price_Tag_Increase = "Price_Tag_Increase";
        static constexpr std::string_view Reveal_Star = "Reveal_Star";
        static constexpr std::string_view Select_Tab = "Select_Tab";
        // This name is a complete prefix of Shoes_DropPair, so compare whole names, not
        // beginnings.
        static constexpr std::string_view Shoes_Drop = "Shoes_Drop";
        static constexpr std::string_view Shoes_DropPair = "Shoes_DropPair";
        static constexpr std::string_view Shoe_Section_Hover = "Shoe_Section_Hover";
        static constexpr std::string_view Shoe_Section_Selected = "Shoe_Section_Selected";
        static constexpr std::string_view Shoe_Locked = "Shoe_Locked";
        static constexpr std::string_view Shoe_Progress = "Shoe_Progress";
        static constexpr std::string_view Shoe_Spawn = "Shoe_Spawn";
        static constexpr std::string_view Show_Shoe_Details = "Show_Shoe_Details";
        static constexpr std::string_view Special_Shoe_Unlocked = "Special_Shoe_Unlocked";
        static constexpr std::string_view Upgrade_Store = "Upgrade_Store";
        /// Every name, in declaration order.
        static constexpr std::array<std::string_view, 39> All = {
            Accessory_Unlocked, Box_Open, Box_Close, Box_Select, Box_Spawn, Button_Shoe, Button_Soft, Button_Loud, Button_Close, Button_Tap, Button_PaintingComplete, Discard_Design, Fireworks, Lace_Loop_Ding, Lace_Loop_Confetti, Lace_Select, Lacing_Bow_Appear, Lacing_Complete, Objective_Complete, PaintingLoop_Brush, PaintingLoop_Gun, PaintingLoop_Roller, PaintingLoop_Sponge, PaintingLoop_SprayCan, Painting_Complete, Painting_Tool_Select, Price_Tag_Increase, Reveal_Star, Select_Tab, Shoes_Drop, Shoes_DropPair, Shoe_Section_Hover, Shoe_Section_Selected, Shoe_Locked, Shoe_Progress, Shoe_Spawn, Show_Shoe_Details, Special_Shoe_Unlocked, Upgrade_Store};
    };
};

} // namespace Kestrion::Generated
