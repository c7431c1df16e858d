#pragma once
// The details of one shoe model, opened from its store shelf: the designer's artwork and colours, the
// name plate, the description, what its designs have earned, one pip per design made and the design
// tiles. The store's objects are off while it is entered.

#include "ui/LevelDetailsScreenData.h"

#include "framework/UI/UIView.h"

#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace Vantorra::Data {
class NormalLevelData;
}

namespace Vantorra::Game {
class UIGradient;
}

namespace Vantorra::UI {

class Header;
class LevelDetailsCompletedDesignElement;
class ShoeDesignGridItem;

class LevelDetailsScreen : public Kestrion::UI::UIScreen<LevelDetailsScreenData> {
public:
    /// Tiles the screen is laid out with; a level is expected to have this many designs.
    static constexpr int Expected_Design_Count = 4;

    // Set by the layout.
    engine::Ref<engine::Image> designerBackground;
    engine::Ref<engine::Image> shoeTitleImage;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<Game::UIGradient> backgroundGradient;
    engine::Ref<engine::Text> lifetimeValueText;
    /// One pip per design, in order.
    std::vector<engine::Ref<LevelDetailsCompletedDesignElement>> shoeElements;
    engine::Ref<Vantorra::UI::Header> header;

    bool OpenOnTopDefault() const override { return true; }
    /// Throws MissingReferenceError for the first unset required reference.
    void Init() override;
    /// Turns the store's objects off and follows idle sales and language changes.
    void Enter() override;
    /// Stops following idle sales and language changes.
    void Exit() override;

    using UIScreen::Load;
    /// Fills the screen from level `LevelId` and the player's progress, opens it, then loads the tiles.
    /// An id that is not a normal level of the catalogue is logged and nothing opens.
    void Load(LevelDetailsScreenData screenData, bool openOnTop) override;

    /// A tile's start callback: loads this screen's level with `designId`.
    void GoToLevel(const std::string& designId);
    /// Close button: the store comes back, the tiles drop their shoes and the screen closes.
    void OnPressClose();

    const std::string& LevelId() const { return levelId; }
    /// The tiles in hierarchy order (filled on the first Load).
    const std::vector<engine::Ref<ShoeDesignGridItem>>& DesignGridItems() const { return designGridItems; }

    /// "$" and the amount with thousands separators and two decimals.
    static std::string FormatCurrency(float value);

private:
    void LoadDesignGridItems(const Data::NormalLevelData& level);
    void RefreshLifetimeValue();
    void RefreshDescription();

    std::vector<engine::Ref<ShoeDesignGridItem>> designGridItems;
    bool gridItemsCollected = false;
    std::string levelId;
    engine::Subscription salesSubscription;
    engine::Subscription languageSubscription;
};

} // namespace Vantorra::UI
