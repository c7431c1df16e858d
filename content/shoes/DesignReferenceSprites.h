#pragma once
// The reference pictures of the designs ("sprites/designs/<model>_<design>") are drawn from the shoe
// models at first use instead of being stored: a guided design shows every section in its target
// colour; a free-style design shows the same model with the model's colours handed round the sections,
// a different turn for each design, as a suggestion rather than a target.

#include "engine/math/Color.h"

#include <functional>
#include <string>

namespace Vantorra::Content {

class DesignReferenceSprites {
public:
    DesignReferenceSprites() = delete;

    /// Path prefix the generator answers for.
    static inline const std::string Prefix = "sprites/designs/";

    /// Splits "<model>_<design>" (the part after the prefix) at its last underscore; false when the
    /// name has no underscore or either part is empty.
    static bool SplitName(const std::string& name, std::string& modelId, std::string& designId);

    /// How far the colours are handed round for a design: 0 for "Design1" (the guided design) and
    /// for a design id without a trailing number, n - 1 for "Design<n>".
    static int ColourTurn(const std::string& designId);

    /// Registers the generator with engine::SpriteAssets. `colourOfId` maps a catalogue colour id to
    /// its colour; it is called while a picture is drawn, on the main thread, and must outlive the
    /// registration. An unknown model gives no sprite (the sprite loader logs the miss).
    static void Register(std::function<engine::Color(const std::string& colourId)> colourOfId);
    static void Unregister();
};

} // namespace Vantorra::Content
