/*
 * Resolves a designer id by scanning the designer library and remembers the record it finds.
 */
#include "game/state/DesignerSelector.h"

#include "game/state/ContentManager.h"

namespace Vantorra::Data {

const Vantorra::Data::DesignerData* DesignerSelector::DesignerData() const {
    // Set designerId before the first successful read, because a cached record is returned without
    // comparing ids again.
    if (designerData) return designerData.get();
    ContentManager* manager = ContentManager::Instance();
    const Data::DesignerLibrary* library = manager ? manager->DesignerLibrary() : nullptr;
    if (library == nullptr) return nullptr;
    for (const auto& designer : library->Content())
        if (designer && designer->Id() == designerId) {
            designerData = designer;
            break;
        }
    return designerData.get();
}

} // namespace Vantorra::Data
