#pragma once
// One colour of the paint palette. Colour counters match texels against the palette colours that are
// active and enabled (unless given an explicit palette); the game creates one per catalogue colour.

#include "engine/core/Component.h"
#include "engine/math/Color.h"

#include <cstdint>
#include <vector>

namespace engine {

class PaletteColour : public Behaviour {
public:
    PaletteColour() = default;
    explicit PaletteColour(const Color& colour) : paletteColor(colour) {}

    /// The colour texels are matched against (alpha ignored by the counters).
    const Color& color() const { return paletteColor; }
    /// Changing the colour makes every counter using it recount at its next read-back.
    void SetColor(const Color& value);

    /// Active and enabled palette colours, in the order they were enabled.
    static const std::vector<PaletteColour*>& Active();
    /// Bumped whenever Active() or any palette colour changes.
    static std::uint64_t Version() { return version; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Color paletteColor = Color::white();
    static inline std::uint64_t version = 1;
};

} // namespace engine
