#pragma once
// The store's design-progress bar: designs made out of all designs of all real shoes, as a filled
// image and a "made / total" caption.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace Vantorra::UI {

class LevelProgressBar : public engine::Behaviour {
public:
    // Set by the layout.
    engine::Ref<engine::Image> levelProgressImage;
    engine::Ref<engine::Text> levelLabel;
    /// Show the progress as soon as the managers exist whenever the bar is enabled.
    bool showOnEnable = true;

    /// Throws MissingReferenceError when the image or the label is missing.
    void Awake() override;
    void OnEnable() override;

    /// Fills the image with made / total and writes the caption. With no real shoe in the catalogue
    /// (total 0) the bar is shown empty.
    void ShowLevelProgression();
    /// Shows the progress again once the managers exist; only while the bar's object is active.
    void ReloadLevelProgression();

    /// Designs made (normal levels) and designs there are (real normal levels x designs per level).
    static int DesignsMade();
    static int DesignsTotal();

private:
    engine::Routine CR_WaitForManagers();
};

} // namespace Vantorra::UI
