/*
 * Keeps the enabled palette colours in one shared list and bumps a shared version on each change,
 * so a counter need only compare one number.
 */
#include "engine/paint/PaletteColour.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<PaletteColour*>& ActiveList() {
    static std::vector<PaletteColour*> list;
    return list;
}
} // namespace

void PaletteColour::SetColor(const Color& value) {
    paletteColor = value;
    ++version;
}

const std::vector<PaletteColour*>& PaletteColour::Active() {
    return ActiveList();
}

void PaletteColour::OnEnable() {
    auto& list = ActiveList();
    // The search keeps a colour from being listed twice.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    ++version;
}

void PaletteColour::OnDisable() {
    std::erase(ActiveList(), this);
    ++version;
}

} // namespace engine
