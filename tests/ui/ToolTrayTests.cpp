/*
 * Exercises the colour, premium paint, laces, box and brush trays, mostly by filling a tray,
 * pressing one of its buttons and checking what changed. The outcome is read from the tray's
 * selection, the look of its buttons and the static SelectionChanged events. Those events belong
 * to the tray type and not to one tray, so a test subscribes after any set-up whose announcements
 * it doesn't want to count. For laces, boxes and brushes the ids kept in userData are checked as
 * well.
 */
#include "tests/ui/InGameTrayFixture.h"

#include "game/state/ColorSetup.h"
#include "game/state/LacesAccessoryData.h"
#include "game/state/PremiumPaintAccessoryData.h"

#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Vantorra;
using uitest::InGameTrayFixture;

// Counts one tray type's announcements while alive.
template <typename TData>
struct Announcements {
    template <typename TEvent>
    explicit Announcements(TEvent& event)
        : subscription(event, [this](const TData& record) { ids.push_back(record.Id()); }) {}
    // The callback holds this object's address and writes here, so an instance has to stay where
    // it was built. Declared before the subscription, the vector is constructed first and
    // destroyed last, so it exists for as long as the subscription does.
    std::vector<std::string> ids;
    engine::Subscription subscription;
};

// Ids run from C0 upwards and red grows by 0.1 per item, so C3 has red 0.3. A count of 0 gives an
// empty list.
std::vector<std::shared_ptr<Data::ColorSetup>> MakeColours(int count) {
    std::vector<std::shared_ptr<Data::ColorSetup>> colours;
    for (int i = 0; i < count; ++i) {
        auto colour = std::make_shared<Data::ColorSetup>();
        colour->SetId("C" + std::to_string(i));
        colour->_color = engine::Color(0.1f * i, 0.5f, 0.5f, 1);
        colours.push_back(colour);
    }
    return colours;
}

float HighlightAlpha(const UI::ColorTrayButton* button) { return button->selectedImage->color().a; }

TEST_F(InGameTrayFixture, DefaultIndexIsClampedToTheButtonsThereAre) {
    struct Case {
        int defaultIndex;
        int itemCount;
        const char* expected; // id announced, or nullptr for no selection
    };
    // An index below zero becomes 0 and one past the end becomes the last item: -3 gives C0, and
    // 99 with four items gives index 3, C3. With no items there is nothing to clamp to, so default
    // 5 must leave the tray without a selection.
    const Case cases[] = {{-3, 4, "C0"}, {0, 4, "C0"}, {2, 4, "C2"}, {3, 4, "C3"}, {99, 4, "C3"}, {0, 1, "C0"},
                          {5, 0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "default " << c.defaultIndex << ", items " << c.itemCount);
        // Built anew in each pass, so ids from the previous case can't count here. It has to exist
        // before Setup, which makes the announcement under test.
        Announcements<Data::ColorSetup> heard(UI::ColorTray::SelectionChanged);
        Colours().defaultSelectedIndex = c.defaultIndex;
        Colours().Setup(MakeColours(c.itemCount), true);
        ASSERT_EQ(Colours().Items().size(), static_cast<std::size_t>(c.itemCount));
        if (c.expected == nullptr) {
            EXPECT_EQ(Colours().Selected(), nullptr);
            EXPECT_TRUE(heard.ids.empty());
        } else {
            ASSERT_NE(Colours().Selected(), nullptr);
            EXPECT_EQ(Colours().SelectedValue()->Id(), c.expected);
            // Comparing the whole list checks the id and also that it was announced exactly once.
            EXPECT_EQ(heard.ids, std::vector<std::string>{c.expected});
        }
    }
}

TEST_F(InGameTrayFixture, SetupReusesPooledButtonsAndNamesThemInOrder) {
    Colours().Setup(MakeColours(3), false);
    // Addresses from the first fill, kept for comparison. The second fill may hand the buttons out
    // in another order, so the loop looks for each one anywhere in this list, while the names must
    // follow the position: index 0 is ColorTrayButton1.
    std::vector<UI::ColorTrayButton*> first;
    for (auto& ref : Colours().Items()) first.push_back(ref.Get());
    Colours().Setup(MakeColours(3), false);
    ASSERT_EQ(Colours().Items().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Colours().Items()[i]->gameObject()->GetName(), "ColorTrayButton" + std::to_string(i + 1));
        EXPECT_NE(std::find(first.begin(), first.end(), Colours().Items()[i].Get()), first.end())
            << "a reload takes its buttons back from the pool";
    }
    // Buttons left under the root by the first fill would make this six.
    EXPECT_EQ(Colours().itemRoot->childCount(), 3);
}

TEST_F(InGameTrayFixture, APickMovesTheSelectionAndAnnouncesOnce) {
    Colours().Setup(MakeColours(3), true);
    UI::ColorTrayButton* first = Colours().Items()[0].Get();
    UI::ColorTrayButton* third = Colours().Items()[2].Get();
    // Subscribed after Setup, so the selection Setup makes isn't in the list and C2 comes from the
    // press alone.
    Announcements<Data::ColorSetup> heard(UI::ColorTray::SelectionChanged);
    third->OnPressSelect();
    EXPECT_EQ(Colours().Selected(), third);
    EXPECT_EQ(heard.ids, std::vector<std::string>{"C2"});
    EXPECT_EQ(HighlightAlpha(first), 0.0f);
    EXPECT_EQ(HighlightAlpha(third), 1.0f);
    EXPECT_TRUE(third->selectedContainer->activeSelf());
    EXPECT_FALSE(first->selectedContainer->activeSelf());

    // Re-opening the tray (a tab switch) selects the button again without a new announcement.
    Colours().Close(false);
    Colours().Open(false);
    EXPECT_EQ(heard.ids.size(), 1u);
    EXPECT_TRUE(Colours().rootRect->gameObject()->activeSelf());
}

TEST_F(InGameTrayFixture, ALockedSwatchIsWhiteAndIgnoresPresses) {
    auto colours = MakeColours(2);
    colours[1]->isLocked = true;
    Colours().Setup(colours, true);
    UI::ColorTrayButton* locked = Colours().Items()[1].Get();
    // Without the lock this swatch would have its own colour, (0.1, 0.5, 0.5).
    EXPECT_EQ(locked->colorImage->color(), engine::Color(1, 1, 1, 1));
    EXPECT_TRUE(locked->lockIcon->activeSelf());
    Announcements<Data::ColorSetup> heard(UI::ColorTray::SelectionChanged);
    locked->OnPressSelect();
    EXPECT_TRUE(heard.ids.empty());
    EXPECT_EQ(Colours().SelectedValue()->Id(), "C0");
}

TEST_F(InGameTrayFixture, ColourAndPremiumPaintDeselectEachOther) {
    Colours().Load();
    Paints().Load();
    ASSERT_NE(Colours().Selected(), nullptr) << "the colour tray selects its default colour on load";
    EXPECT_EQ(Paints().Selected(), nullptr) << "no premium paint at level load";
    ASSERT_FALSE(Paints().Items().empty());

    Announcements<Data::ColorSetup> colours(UI::ColorTray::SelectionChanged);
    Announcements<Game::PremiumPaintAccessoryData> paints(UI::PremiumPaintTray::SelectionChanged);
    // Kept before the press, because Selected() is null afterwards and the old button's highlight
    // still has to be checked.
    UI::ColorTrayButton* colourButton = Colours().Selected();
    Paints().Items()[0]->OnPressPurchase();
    EXPECT_EQ(Colours().Selected(), nullptr);
    EXPECT_EQ(HighlightAlpha(colourButton), 0.0f);
    EXPECT_EQ(Paints().Selected(), Paints().Items()[0].Get());
    EXPECT_TRUE(colours.ids.empty()) << "only the premium paint is announced";
    EXPECT_EQ(paints.ids.size(), 1u);

    Colours().Items()[1]->OnPressSelect();
    EXPECT_EQ(Paints().Selected(), nullptr);
    EXPECT_EQ(Colours().Selected(), Colours().Items()[1].Get());
    // Still one: the paint tray doesn't announce losing its selection to a colour.
    EXPECT_EQ(paints.ids.size(), 1u);
    EXPECT_EQ(colours.ids.size(), 1u);
}

TEST_F(InGameTrayFixture, RefusedLacesAndBoxPicksChangeNothing) {
    // No level is running, so neither the laces nor the box can change any more.
    Laces().Load();
    Boxes().Load();
    ASSERT_GE(Laces().Items().size(), 2u);
    ASSERT_GE(Boxes().Items().size(), 2u);
    userData->SetSelectedLaces("Laces_White");
    userData->SetSelectedShoeBox("Box_Classic");
    UI::LacesTrayButton* lacesBefore = Laces().Selected();
    UI::BoxTrayButton* boxBefore = Boxes().Selected();

    Announcements<Game::LacesAccessoryData> laces(UI::LacesTray::SelectionChanged);
    Announcements<Game::ShoeBoxAccessoryData> boxes(UI::BoxTray::SelectionChanged);
    Laces().Items()[1]->OnPressPurchase();
    Boxes().Items()[1]->OnPressPurchase();
    EXPECT_EQ(Laces().Selected(), lacesBefore);
    EXPECT_EQ(Boxes().Selected(), boxBefore);
    EXPECT_TRUE(laces.ids.empty());
    EXPECT_TRUE(boxes.ids.empty());
    EXPECT_EQ(userData->SelectedLacesId(), "Laces_White") << "a refused pick is not the player's choice";
    EXPECT_EQ(userData->SelectedShoeBoxId(), "Box_Classic");
}

TEST_F(InGameTrayFixture, BrushTraySelectsTheSavedBrushOrTheFirst) {
    auto* brushes = Data::ContentManager::Instance()->BrushLibrary();
    ASSERT_GE(brushes->Content().size(), 2u);
    // The second brush is the saved one, so a tray that ignored the saved id and took the first
    // would fail.
    const std::string second = brushes->Content()[1]->Id();
    struct Case {
        std::string saved;
        std::string expected;
    };
    const Case cases[] = {{second, second}, {"NoSuchBrush", brushes->Content()[0]->Id()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        userData->SetSelectedBrush(c.saved);
        Brushes().Load();
        ASSERT_NE(Brushes().SelectedValue(), nullptr);
        EXPECT_EQ(Brushes().SelectedValue()->Id(), c.expected);
        EXPECT_FALSE(Brushes().IsOpen());
    }
    Brushes().OpenTray();
    EXPECT_TRUE(Brushes().IsOpen());
    // The last pass left the first brush selected, so this presses the current item, and its id
    // must still end up in the user data.
    Brushes().Items()[0]->OnPressPurchase();
    EXPECT_EQ(userData->SelectedBrushTypeId(), brushes->Content()[0]->Id());
}

TEST_F(InGameTrayFixture, BrushSizePressSavesAndAnnouncesEvenWhenAlreadySelected) {
    Brushes().Load();
    std::vector<float> radii;
    engine::Subscription heard(UI::BrushSizeButton::OnBrushSizeChange,
                               [&radii](float radius, const engine::Vector3&) { radii.push_back(radius); });
    UI::BrushSizeButton* large = Brushes().brushSizeButtons[2].Get();
    ASSERT_NE(large->SizeData(), nullptr);
    large->OnPressChangeBrushSize();
    large->OnPressChangeBrushSize();
    EXPECT_EQ(radii, (std::vector<float>{large->Radius(), large->Radius()}));
    EXPECT_EQ(userData->SelectedBrushSizeId(), large->SizeData()->Id());
    EXPECT_EQ(large->buttonImage->sprite(), large->selectedSprite);
    // The unselected sprite is read from the large button but compared with the first button's
    // image, so the two must share it.
    EXPECT_EQ(Brushes().brushSizeButtons[0]->buttonImage->sprite(), large->unselectedSprite);
}

} // namespace
