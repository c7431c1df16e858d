#pragma once
// Sharing a finished design as a picture. ShareImage() shows the share scene (the share card with
// the pair of shoes, its name plate, box icon and the player's decorations) and 0.1 s later captures
// it into "shared_img.png" (8-bit RGB, no alpha) in the temporary cache folder, then hands that file
// to the desktop's share sheet, which keeps a copy in the user's pictures folder, and raises
// OnItemShared once the share has ended, whether it worked or not (the screens leave their loading
// state on it).
//
// Capture: when the application installs FrameReader (the window's drawn frame with the share scene
// on top, or in a headless run the frame drawn once offscreen) the picture is that frame, shoes and
// decorations and all; without one (no GL at all, tests) the card is composed on the CPU from the
// share card's own data: its gradient, wall opacity, name plate and box icon.

#include "framework/Utils/MonoSingleton.h"

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Color32.h"
#include "engine/text/DateTime.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace Vantorra::UI {
class ShareImage;
}

namespace Vantorra::Sharing {

class SharingManager : public Kestrion::Utils::MonoSingleton<SharingManager> {
public:
    using OnItemSharedDelegate = engine::Event<>;
    /// Raised once per share, after the picture was written and offered (or the attempt failed).
    static inline OnItemSharedDelegate OnItemShared;
    /// Reads the frame with the share scene on top, bottom row first; false when nothing could be
    /// drawn. Installed by the application (window or offscreen); unset, the card is composed on the CPU.
    static inline std::function<bool(std::vector<engine::Color32>&, int&, int&)> FrameReader;

    /// The picture's file name in the temporary cache folder.
    static constexpr const char* FileName = "shared_img.png";

    // Set by the scene builder.
    engine::Ref<engine::GameObject> shareRoot;
    engine::Ref<UI::ShareImage> shareCard;
    /// Size of the composed card, pixels (the share camera's target).
    int cardWidth = 1080;
    int cardHeight = 1350;
    /// The store link for the current platform (empty on the desktop).
    std::string deviceUrl;

    /// Hides the share scene; takes the store link for the platform.
    void Start() override;
    /// Shows the share scene and starts the capture (0.1 s later).
    void ShareImage();
    /// Full path of FileName in the temporary cache folder.
    static std::string SharedImagePath();
    /// What the last share wrote to the pictures folder ("" when it failed or none ran yet).
    const std::string& LastSharedPicture() const { return lastSharedPicture; }
    /// Shares made since start (finished, written or not).
    int ShareCount() const { return shareCount; }
    /// Name of the pictures-folder copy for `designId` taken at `when` (local time):
    /// "Sneakers_<design>_<yyyyMMdd-HHmmss>.png", the design id kept to letters, digits, '-' and '_'.
    static std::string PictureName(const std::string& designId, const engine::DateTime& when);

    /// Copies `filePath` from the bundled assets into the persistent data folder when it is not
    /// there yet, then calls `onComplete`. A path that is absolute or climbs out of its folder is
    /// refused (logged) and only `onComplete` runs.
    void Share(const std::string& title, const std::string& subject, const std::string& text,
               const std::string& filePath, std::function<void()> onComplete);
    /// True when `relativePath` stays inside the folder it is joined to.
    static bool StaysInside(const std::string& relativePath);

    /// Composes the card on the CPU at `width` x `height` (bottom row first) from the share card.
    std::vector<engine::Color32> ComposeCard(int width, int height) const;

private:
    engine::Routine CR_TakeScreenshot(std::string shareText);
    void Finish();
    std::string lastSharedPicture;
    int shareCount = 0;
    bool capturing = false;
};

} // namespace Vantorra::Sharing
