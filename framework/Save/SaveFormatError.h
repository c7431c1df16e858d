#pragma once

#include <stdexcept>
#include <string>

/// A saved value that does not have the form of the member it is read into (wrong JSON type,
/// number out of range, text that is not a date). Thrown by the member readers; the save store
/// catches it per member, so it never leaves a load.
class SaveFormatError : public std::runtime_error {
public:
    explicit SaveFormatError(const std::string& message) : std::runtime_error(message) {}
};
