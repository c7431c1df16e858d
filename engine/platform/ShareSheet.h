#pragma once
// The desktop's share sheet: a shared picture is kept in the user's pictures folder, where every
// desktop's file manager, mail client and chat program can pick it up. The folder is the XDG one:
// $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR line of $XDG_CONFIG_HOME/user-dirs.dirs (else
// ~/.config/user-dirs.dirs), else ~/Pictures. Main thread only; the copy is synchronous.

#include <string>
#include <string_view>

namespace engine {

class ShareSheet {
public:
    ShareSheet() = delete;

    /// The pictures folder as described above (not created).
    static std::string PicturesFolder();
    /// Copies `sourcePath` into PicturesFolder() (created when missing) as `fileName`, through a
    /// temporary file renamed over the target. `fileName` must be a plain name (no folder part, no
    /// "..", no control characters). The written path, or "" with `error` set.
    static std::string SharePicture(const std::string& sourcePath, std::string_view fileName, std::string& error);
    /// True when `fileName` is a plain file name that cannot leave the folder it is joined to.
    static bool IsPlainFileName(std::string_view fileName);
};

} // namespace engine
