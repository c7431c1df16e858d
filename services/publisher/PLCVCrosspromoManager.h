#pragma once
// The cross-promotion provider: shows and hides the thumbnail panel and hands playback to the panel's
// CrosspromoLocalController.
//
// Nothing shows before the hub is initialised (once consent is settled): until then a Play hides the
// panel again, and the screens' ShowThumbnail does nothing, so the store never shows an empty frame.
// Afterwards every Play shows the panel and plays one clip; the clip's end hides it, and the main
// menu's per-frame check shows it again with the next clip while the menu is the top view.

#include "services/publisher/PLCrosspromoAbstract.h"

#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace Pellora {

class PLCVCrosspromoManager : public PLCrosspromoAbstract<PLCVCrosspromoManager> {
public:
    /// The thumbnail panel (set by the scene builder; the game screens show and hide it as well).
    engine::Ref<engine::GameObject> CrossPromoThumbnail;
    static inline bool _playLocalVideos = false;
    static inline bool _playRemoteVideos = false;

    std::string ModuleVersion() const override { return "3.1"; }
    std::string ModuleName() const override { return "CV Crosspromo"; }
    engine::Color LogColor() const override { return PLDebugSettings::settings().Colour("CrossPromo"); }
    void InitializeCallbacks() override;
    /// Runs through PLCrosspromo::Initialize, after consent.
    void Initialize() override;
    void Play() override;
    void Completed(bool success) override;

    /// Whether the hub was initialised, so clips can play.
    bool IsInitialized() const { return initialized; }

    /// The provider in the scene, or null; never creates one.
    static PLCVCrosspromoManager* Current();
    /// For the game screens: once cross-promotion runs, shows the panel and plays a clip; before, nothing.
    static void ShowThumbnail();
    /// For the game screens: hides the panel.
    static void HideThumbnail();
    /// Whether the panel is shown.
    static bool IsThumbnailShown();

private:
    void SetShown(bool shown);
    bool initialized = false;
};

} // namespace Pellora
