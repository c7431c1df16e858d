/*
 * Finds a colour by scanning the colour library in tray order; without a manager or library the
 * result is nullptr.
 */
#include "game/state/ColorSelector.h"

#include "game/state/ContentManager.h"

namespace Vantorra::Data {

const ColorSetup* ColorSelector::ColorData() const {
    if (colorData) return colorData.get();
    ContentManager* manager = ContentManager::Instance();
    const Data::ColorLibrary* library = manager ? manager->ColorLibrary() : nullptr;
    if (library == nullptr) return nullptr;
    for (const auto& colour : library->Content())
        if (colour && colour->Id() == colorId) {
            // The first match wins, and later reads return it without comparing `colorId`.
            colorData = colour;
            break;
        }
    return colorData.get();
}

} // namespace Vantorra::Data
