#pragma once
// Lays out a string into positioned glyph quads: rich-text parsing, UTF-8, wrapping at spaces
// (long words break between characters), explicit newlines, line spacing, nine alignments,
// vertical truncation and best fit. Used by Text for its mesh and preferred sizes, and by tests.

#include "engine/ui/TextGenerationSettings.h"
#include "engine/ui/TextLayout.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextGenerator {
public:
    /// One character after tag parsing, with its style.
    struct StyledChar {
        char32_t codePoint = 0;
        Color color;
        bool bold = false;
        bool italic = false;
        /// Size from a <size=N> tag, 0 when none.
        int size = 0;
        /// Index of the <link="id"> span the character is in (into LinkIds), -1 outside links.
        int link = -1;
    };

    /// Lays out `text`; an empty layout when there is no font.
    static TextLayout Generate(std::string_view text, const TextGenerationSettings& settings);
    /// Tags parsed away when `richText`, else every character with the base style.
    static std::vector<StyledChar> Parse(std::string_view text, const TextGenerationSettings& settings);
    /// The ids of the <link="id">...</link> spans of `text`, in order of appearance (rich text only).
    static std::vector<std::string> LinkIds(std::string_view text);
    /// Decodes UTF-8; invalid bytes become U+FFFD.
    static std::u32string DecodeUtf8(std::string_view text);
    /// UTF-8 of a string of code points.
    static std::string EncodeUtf8(std::u32string_view text);
    /// The text with rich-text tags removed (what is shown).
    static std::string StripTags(std::string_view text);

private:
    static TextLayout GenerateUnlinked(std::string_view text, const TextGenerationSettings& settings);
    static TextLayout GenerateAtSize(const std::vector<StyledChar>& chars,
                                     const TextGenerationSettings& settings, int fontSize);
};

} // namespace engine
