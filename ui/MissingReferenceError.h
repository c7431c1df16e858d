#pragma once
// Thrown when a widget wakes without a reference the scene builder should have set.

#include <stdexcept>
#include <string>

namespace Vantorra::UI {

class MissingReferenceError : public std::runtime_error {
public:
    /// Words the message "No <field> assigned to <owner> object."
    MissingReferenceError(const std::string& field, const std::string& owner)
        : std::runtime_error("No " + field + " assigned to " + owner + " object.") {}

    /// Throws for `field` of `owner` when `present` is false.
    static void Require(bool present, const char* field, const char* owner) {
        if (!present) throw MissingReferenceError(field, owner);
    }
};

} // namespace Vantorra::UI
