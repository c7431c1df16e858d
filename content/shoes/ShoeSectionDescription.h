#pragma once
// One paintable region of a shoe model as written in its file: which part of the shoe it is, the
// catalogue colour a guided design asks for, and the few numbers that place its boundaries.

#include <map>
#include <string>

namespace Vantorra::Content {

struct ShoeSectionDescription {
    /// One of the section kinds the geometry builder knows ("Outsole", "Vamp", ...); also the name of
    /// the section's paint mesh, render mesh and collider.
    std::string name;
    /// Id of the target colour in the colour catalogue ("Red", "Navy", ...).
    std::string colourId;
    /// Boundary parameters of this kind: positions are fractions of the shoe's length from the heel,
    /// heights fractions of the upper's height above the sole.
    std::map<std::string, float> shape;

    /// The shape value `key`, or `fallback` when the file leaves it out.
    float Param(const std::string& key, float fallback) const {
        auto it = shape.find(key);
        return it == shape.end() ? fallback : it->second;
    }
};

} // namespace Vantorra::Content
