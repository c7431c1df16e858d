#pragma once
// A shoe model or box file that cannot be used; the message names the file and the field.

#include <stdexcept>
#include <string>

namespace Vantorra::Content {

class ShoeAssetError : public std::runtime_error {
public:
    /// `file` is the asset file (or model id when no file is known), `message` says what is wrong.
    ShoeAssetError(const std::string& file, const std::string& message)
        : std::runtime_error(file + ": " + message), file(file) {}

    /// The asset file the fault was found in.
    const std::string& File() const { return file; }

private:
    std::string file;
};

} // namespace Vantorra::Content
