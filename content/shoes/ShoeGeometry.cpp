/*
 * Looks up a section or an eyelet by exact name with a linear scan; the first match wins and the
 * pointer refers into the geometry's own vector.
 */
#include "content/shoes/ShoeGeometry.h"

namespace Vantorra::Content {

const ShoeSectionGeometry* ShoeGeometry::FindSection(const std::string& name) const {
    for (const auto& section : sections)
        if (section.name == name) return &section;
    return nullptr;
}

const EyeletTransform* ShoeGeometry::FindEyelet(const std::string& name) const {
    for (const auto& eyelet : eyelets)
        if (eyelet.name == name) return &eyelet;
    return nullptr;
}

} // namespace Vantorra::Content
