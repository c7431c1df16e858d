#pragma once
// Texts of the tutorials and the store pop-ups, held by the tutorial library.

#include "game/state/ShopPopupData.h"

#include <string>
#include <vector>

namespace Vantorra::Data {

struct TutorialConstants {
    std::vector<ShopPopupData> popUps;
    /// Localisation keys of the painting tutorial's first two steps.
    std::string firstStepLocalization;
    std::string secondStepLocalization;
    float paintingWaitTimer = 10.0f;
    /// Localisation keys of the free-style tutorial's title and text.
    std::string customShoeTitleLocalization;
    std::string customShoeDescLocalization;

    const std::vector<ShopPopupData>& PopUps() const { return popUps; }
    const std::string& FirstStepTitle() const { return firstStepLocalization; }
    const std::string& SecondStepTitle() const { return secondStepLocalization; }
    const std::string& CustomShoeTitle() const { return customShoeTitleLocalization; }
    const std::string& CustomShoeDesc() const { return customShoeDescLocalization; }

    /// Fills the record from its catalogue entry; throws CatalogueError for a member of the wrong kind.
    void Read(const CatalogueReader& reader) {
        popUps.clear();
        reader.ForEach("popUps", [this](const CatalogueReader& element) {
            ShopPopupData popUp;
            popUp.Read(element);
            popUps.push_back(popUp);
        });
        reader.Read("firstStepLocalization", firstStepLocalization);
        reader.Read("secondStepLocalization", secondStepLocalization);
        reader.Read("paintingWaitTimer", paintingWaitTimer);
        reader.Read("customShoeTitleLocalization", customShoeTitleLocalization);
        reader.Read("customShoeDescLocalization", customShoeDescLocalization);
    }
};

} // namespace Vantorra::Data
