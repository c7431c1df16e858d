/*
 * Checks how the store fills its shelves from the level catalogue and the player's records, and
 * how it reacts to taps, sales and pans. The shelf tests follow one order: start the fixture's
 * store, record designs, build the scene, step a frame, then load the completed levels and inspect
 * the shelves. The pan tests need no catalogue and use a bare store component. Gestures and sales
 * reach the store through static events, which outlive a test and are therefore cleared after each
 * one.
 */
#include "tests/state/StoreFixture.h"

#include "content/scene/StoreSceneBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/PanGestureRecognizer.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Text.h"
#include "game/play/ShoeGestureManager.h"
#include "game/state/ShoeShelf.h"
#include "game/state/StoreManager.h"
#include "ui/DebugMenuScreen.h"
#include "ui/ShoeShelfCompletedDesignElement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Vantorra::Content::StoreLayout;
using Vantorra::Content::StoreScene;
using Vantorra::Content::StoreSceneBuilder;
using Vantorra::Game::ShoeShelf;
using Vantorra::Game::StoreManager;

class StoreManagerTest : public storetest::StoreFixture {
protected:
    // Handlers left on these static events would still be called in the next test, after their
    // store is gone. The random source is global too, so a fixed value must not leak out.
    void TearDown() override {
        Vantorra::Managers::ShoeGestureManager::OnColliderTapped.Clear();
        Vantorra::Managers::ShoeGestureManager::OnPan.Clear();
        Vantorra::Managers::ShoeGestureManager::OnPanComplete.Clear();
        engine::Random::SetSource(nullptr);
        StoreFixture::TearDown();
    }

    /// Three normal shelves and one special shelf, with two pips each.
    StoreManager* BuildStore() {
        // Needs StartStore first, since it hands the store to the game manager created there. The
        // result is declared outside the inner block so that the build scope ends before the store
        // is passed on.
        StoreScene scene;
        {
            engine::Scene::BuildScope scope(*engine::Scene::Current());
            storeRoot = engine::GameObject::Create("Store");
            StoreLayout layout;
            layout.normalShelves = 3;
            layout.specialShelves = 1;
            layout.designSlots = 2;
            scene = StoreSceneBuilder::Build(storeRoot, layout);
        }
        game->storeObject = storeRoot;
        return scene.storeManager;
    }

    // Searches by the current object name, so the answer can change with a load: a special shelf
    // takes its level's name and is then no longer found as SpecialShelf_1. Returns null when no
    // name matches.
    ShoeShelf* ShelfNamed(const std::string& name) {
        for (ShoeShelf* shelf : storeRoot->GetComponentsInChildren<ShoeShelf>(true))
            if (shelf->gameObject()->GetName() == name) return shelf;
        return nullptr;
    }

    // Tells designs apart by size, as the tests write textures of different widths. 0 stands for a
    // missing shelf, a missing shoe or a shoe without a texture.
    static int TextureWidth(const ShoeShelf* shelf) {
        if (shelf == nullptr || shelf->CurrentShoe() == nullptr || !shelf->CurrentShoe()->texture()) return 0;
        return shelf->CurrentShoe()->texture()->width();
    }

    engine::GameObject* storeRoot = nullptr;
};

TEST_F(StoreManagerTest, ShelvesTakeTheLevelsInListOrderWithAndWithoutTheSpecialShelves) {
    struct Expected {
        const char* shelf;
        const char* levelId;
        bool unlocked;
    };
    const struct Case {
        bool subsRework;
        std::vector<Expected> shelves;
    } cases[] = {
        // Every shelf in hierarchy order takes the level at its position; levels past the last shelf
        // are left out.
        {false,
         {{"Shelf_1", "Shoe_Ten", true},
          {"Shelf_2", "Shoe_Special", false},
          {"Shelf_3", "Shoe_Penny", true},
          {"SpecialShelf_1", "Shoe_Locked", false}}},
        // The special level goes to the special shelf, which takes its name and opens it; the normal
        // levels fill the normal shelves.
        {true,
         {{"Shelf_1", "Shoe_Ten", true},
          {"Shelf_2", "Shoe_Penny", true},
          {"Shelf_3", "Shoe_Locked", false},
          {"Special One", "Shoe_Special", true}}},
    };
    // Five real levels meet four shelves, so Shoe_Zero, the last in the list, gets no place in
    // either case. Store and player are rebuilt for each case, because unlocks made by one load
    // would carry over into the next.
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        StartStore(c.subsRework);
        StoreManager* store = BuildStore();
        Step();

        store->Load(user->GetCompletedLevels());

        ASSERT_EQ(store->Shelves().size(), 4u);
        for (const Expected& e : c.shelves) {
            ShoeShelf* shelf = ShelfNamed(e.shelf);
            ASSERT_NE(shelf, nullptr) << e.shelf;
            EXPECT_EQ(shelf->LevelId(), e.levelId) << c.subsRework << " " << e.shelf;
            EXPECT_EQ(shelf->IsUnlocked(), e.unlocked) << c.subsRework << " " << e.shelf;
            EXPECT_EQ(shelf->CurrentShoe() != nullptr, e.unlocked) << c.subsRework << " " << e.shelf;
            EXPECT_EQ(shelf->lockedIcon->activeSelf(), !e.unlocked) << c.subsRework << " " << e.shelf;
        }
        // Shoe_Special asks for 50 designs and the player has none, so only its place on a special
        // shelf can open it. That unlock has to reach both the announcement list and the player
        // state.
        const auto& justUnlocked = game->JustUnlockedLevelIds();
        const bool announced =
            std::find(justUnlocked.begin(), justUnlocked.end(), "Shoe_Special") != justUnlocked.end();
        EXPECT_EQ(announced, c.subsRework);
        EXPECT_EQ(user->HasUnlockedLevel("Shoe_Special"), c.subsRework);
    }
}

TEST_F(StoreManagerTest, OnAFirstRunEveryOpenShelfPulsesAndShowsTheUnlockEffect) {
    StartStore();
    StoreManager* store = BuildStore();
    Step();

    store->Load(user->GetCompletedLevels());

    // With no designs completed, only levels without an unlock count are open: Shoe_Ten on the
    // first shelf and Shoe_Penny on the third.
    for (const char* name : {"Shelf_1", "Shelf_3"}) {
        ShoeShelf* shelf = ShelfNamed(name);
        ASSERT_NE(shelf->CurrentShoe(), nullptr) << name;
        EXPECT_TRUE(shelf->CurrentShoe()->unlockedShoeAnimator()->GetBool("Bool_Pulse")) << name;
        EXPECT_EQ(shelf->unlockPfxContainer->childCount(), 1) << name;
    }
    EXPECT_EQ(ShelfNamed("Shelf_2")->unlockPfxContainer->childCount(), 0) << "a locked shelf has no effect";
}

TEST_F(StoreManagerTest, ACompletedShelfReloadsItsDesignOnlyOnTheFirstBuildOrAfterAnEdit) {
    StartStore();
    WriteTexture("t1.png", 2);
    WriteTexture("t2.png", 4);
    Complete("Shoe_Ten", "T1", 10.0f, "t1.png");
    Complete("Shoe_Ten", "T2", 10.0f, "t2.png");
    StoreManager* store = BuildStore();
    Step();
    ShoeShelf* shelf = ShelfNamed("Shelf_1");

    store->Load(user->GetCompletedLevels());
    EXPECT_EQ(TextureWidth(shelf), 2) << "the first build shows the display design";

    // The saved index now points at T2, whose texture is 4 wide, but a changed index alone must
    // not make a built shelf reload.
    user->GetCompletedLevel("Shoe_Ten")->DisplayDesignIndex = 1;
    store->Load(user->GetCompletedLevels());
    EXPECT_EQ(TextureWidth(shelf), 2) << "not edited: the design shown stays";

    // Adding the same level twice keeps one entry, and the next load uses the list up, so one edit
    // causes one reload.
    store->AddToEditedLevels("Shoe_Ten");
    store->AddToEditedLevels("Shoe_Ten");
    EXPECT_EQ(store->EditedLevelIds().size(), 1u);
    store->Load(user->GetCompletedLevels());
    EXPECT_EQ(TextureWidth(shelf), 4);
    EXPECT_TRUE(store->EditedLevelIds().empty());
    ASSERT_EQ(shelf->shoeElements.size(), 2u);
    for (const auto& pip : shelf->shoeElements)
        EXPECT_EQ(pip->shoeIcon->sprite(), pip->completedSprite) << "both designs of the level are done";
}

TEST_F(StoreManagerTest, RightAfterAProgressResetAShelfShoeTurnsBackIntoASilhouette) {
    StartStore();
    WriteTexture("t1.png", 2);
    Complete("Shoe_Ten", "T1", 10.0f, "t1.png");
    StoreManager* store = BuildStore();
    Step();
    store->Load(user->GetCompletedLevels());
    ShoeShelf* shelf = ShelfNamed("Shelf_1");
    ASSERT_NE(shelf->CurrentShoe(), nullptr);
    // Reads the material anew on each call, because the silhouette is shown by swapping the
    // material. The comparisons below are by identity, not by colour.
    auto bodyMaterial = [&] { return shelf->CurrentShoe()->renderers->front()->sharedMaterial(); };
    const auto designLook = bodyMaterial();

    shelf->Load("Shoe_Ten", storetest::kStorePrefab, true);
    EXPECT_EQ(bodyMaterial(), designLook) << "without a reset the shoe keeps its design";
    // The flag is global, so it is on for just this one load. Left set, it would turn the shoes of
    // later loads into silhouettes as well.
    Vantorra::UI::DebugMenuScreen::SetJustResetProgress(true);
    shelf->Load("Shoe_Ten", storetest::kStorePrefab, true);
    Vantorra::UI::DebugMenuScreen::ResetFlags();
    EXPECT_NE(bodyMaterial(), designLook);
    EXPECT_EQ(bodyMaterial(), Vantorra::Game::DisplayShoe::LoadCatalogueMaterial("materials/shoes/Silhouette"));
}

TEST_F(StoreManagerTest, ADisplayIndexOutOfRangeEitherWayShowsTheFirstDesignAndIsReset) {
    // With two designs the valid indices are 0 and 1, so 2 is the first one past the end and -1
    // the first one before the start.
    for (int index : {-1, 2, 7}) {
        TearDown();
        SetUp();
        StartStore();
        WriteTexture("t1.png", 2);
        WriteTexture("t2.png", 4);
        Complete("Shoe_Ten", "T1", 10.0f, "t1.png");
        Complete("Shoe_Ten", "T2", 10.0f, "t2.png");
        // Set after the designs are completed, since the level's record exists only from then on,
        // and before the load that has to correct it.
        user->GetCompletedLevel("Shoe_Ten")->DisplayDesignIndex = index;
        StoreManager* store = BuildStore();
        Step();
        engine::LogCapture capture;

        store->Load(user->GetCompletedLevels());

        EXPECT_EQ(TextureWidth(ShelfNamed("Shelf_1")), 2) << index;
        EXPECT_EQ(user->GetCompletedLevel("Shoe_Ten")->DisplayDesignIndex, 0) << index;
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                     "DisplayDesignIndex is out of range - Index:" + std::to_string(index) +
                                         " Design Count:2. Resetting to 0."))
            << index;
    }
}

TEST_F(StoreManagerTest, ARecordWithNoDesignsShowsTheShelfOpenWithoutADesign) {
    StartStore();
    StoreManager* store = BuildStore();
    Step();
    Vantorra::Game::UserLevelSaveData empty;
    empty.LevelID = "Shoe_Ten";
    engine::LogCapture capture;

    // The store gets a handmade list instead of the player's own, so it meets a level that has a
    // record but nothing to display. That must log an error and still leave a shoe on the open
    // shelf.
    store->Load({empty});

    ShoeShelf* shelf = ShelfNamed("Shelf_1");
    EXPECT_TRUE(shelf->IsUnlocked());
    ASSERT_NE(shelf->CurrentShoe(), nullptr);
    EXPECT_EQ(shelf->CurrentShoe()->texture(), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "has no design"));
}

TEST_F(StoreManagerTest, TappingAnOpenShelfStartsTheFirstGuidedDesignOfANewLevel) {
    StartStore();
    StoreManager* store = BuildStore();
    Step();
    store->Load(user->GetCompletedLevels());
    // Put in by hand so that the check below can show that starting the level takes it off the
    // list again.
    game->JustUnlockedLevelIds().push_back("Shoe_Ten");
    std::vector<std::string> started;
    engine::Subscription listen(
        Vantorra::Game::GameManager::OnLevelStarted,
        [&started](Vantorra::Data::LevelData* level, Vantorra::Data::DesignData* design) {
            started.push_back(level->Id() + "/" + (design ? design->Id() : "-"));
        });

    // Without the main menu as the active view a tap on the collider does not count.
    Vantorra::Managers::ShoeGestureManager::OnColliderTapped.Raise(ShelfNamed("Shelf_1")->tapCollider.Get());
    EXPECT_TRUE(started.empty());

    // HandleTap skips the active view check that stopped the collider tap above, so from here on
    // the level's own designs decide what happens.
    ShelfNamed("Shelf_3")->HandleTap();
    EXPECT_TRUE(started.empty()) << "Shoe_Penny has no guided design: its details open instead";
    ShelfNamed("Shelf_1")->HandleTap();

    EXPECT_EQ(started, std::vector<std::string>{"Shoe_Ten/T1"});
    EXPECT_TRUE(game->JustUnlockedLevelIds().empty());
    EXPECT_FALSE(game->IsSceneSetToStore());
}

TEST_F(StoreManagerTest, ALevelWithACompletedDesignIsNotStartedAgainByATap) {
    StartStore();
    Complete("Shoe_Ten", "T1", 10.0f);
    StoreManager* store = BuildStore();
    Step();
    store->Load(user->GetCompletedLevels());
    int started = 0;
    engine::Subscription listen(
        Vantorra::Game::GameManager::OnLevelStarted,
        [&started](Vantorra::Data::LevelData*, Vantorra::Data::DesignData*) { ++started; });

    // T2 is still open, but it is a free style design and the level is no longer new, so selecting
    // it must not start anything.
    store->SelectLevel("Shoe_Ten");

    EXPECT_EQ(started, 0);
}

TEST_F(StoreManagerTest, TappingALockedShelfNamesTheDesignsStillNeeded) {
    StartStore();
    Complete("Shoe_Ten", "T1", 10.0f);
    Complete("Shoe_Ten", "T2", 10.0f);
    user->AddProgressToNextLevel(0.5f);
    StoreManager* store = BuildStore();
    Step();
    store->Load(user->GetCompletedLevels());
    ShoeShelf* locked = ShelfNamed("SpecialShelf_1");
    ASSERT_EQ(locked->LevelId(), "Shoe_Locked");
    engine::LogCapture capture;
    int started = 0;
    engine::Subscription listen(
        Vantorra::Game::GameManager::OnLevelStarted,
        [&started](Vantorra::Data::LevelData*, Vantorra::Data::DesignData*) { ++started; });

    locked->HandleTap();

    // Shoe_Locked asks for 5 designs and two are completed, which leaves 3. The half step of
    // progress added above does not lower that number.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "3 more designs"));
    EXPECT_EQ(started, 0);
}

TEST_F(StoreManagerTest, ASaleShowsItsAmountOnTheLevelsShelfAndAnimatesAfterTheShelfsDelay) {
    // Must come before the shelves are built and loaded, so that the delay they draw is the known
    // 0.5 s.
    engine::Random::SetSource([] { return 0.5f; });
    StartStore();
    Complete("Shoe_Ten", "T1", 10.0f);
    Complete("Shoe_Ten", "T2", 20.0f);
    StoreManager* store = BuildStore();
    Step();
    store->Load(user->GetCompletedLevels());
    ShoeShelf* ten = ShelfNamed("Shelf_1");
    ShoeShelf* penny = ShelfNamed("Shelf_3");
    ASSERT_FLOAT_EQ(ten->SaleRandomDelay(), 0.5f);
    auto inSale = [](ShoeShelf* shelf) {
        // During a blend the sale state is only the next state, so both are checked. Otherwise the
        // result would depend on how far the transition has come.
        const engine::Animator* animator = shelf->shelfAnimator.Get();
        return animator->GetCurrentAnimatorStateInfo(0).IsName("Shelf_Sale") ||
               animator->GetNextAnimatorStateInfo(0).IsName("Shelf_Sale");
    };

    sales->ProcessCycle(1.0f, true, 1.0f);

    EXPECT_EQ(ten->saleValue->text(), "0.50") << "0.17 + 0.33";
    EXPECT_EQ(penny->saleValue->text(), "") << "no design of this level sold";
    // 0.3 s is still inside the delay of 0.5 s, and the second step brings the total to 0.6 s,
    // just past it.
    StepSeconds(0.3f);
    EXPECT_FALSE(inSale(ten));
    StepSeconds(0.3f);
    EXPECT_TRUE(inSale(ten));
    EXPECT_FALSE(inSale(penny));
    engine::Random::SetSource(nullptr);
}

TEST(StoreInertiaTest, InertiaDecaysPerFrameAndSnapsToZero) {
    // Four of the smallest float steps x 0.95 is 3.8 steps, which rounds back to four. Multiplying
    // alone would therefore never reach zero, which is why the decay needs a snap. 1e-30 is still
    // far above that range and must decay normally.
    const float tiny = 4.0f * std::numeric_limits<float>::denorm_min();
    const struct Case {
        float value;
        float falloff;
        float expected;
    } cases[] = {
        {0.2f, 0.95f, 0.19f}, {0.19f, 0.95f, 0.1805f},         {-0.2f, 0.95f, -0.19f},
        {tiny, 0.95f, 0.0f},  {1e-30f, 0.95f, 1e-30f * 0.95f}, {0.2f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(StoreManager::DecayInertia(c.value, c.falloff), c.expected) << c.value;
}

TEST_F(StoreManagerTest, APanLeavesInertiaThatDecaysEachFrameOnceTheFingerLifts) {
    auto* store = engine::GameObject::Create("Store")->AddComponent<StoreManager>();
    store->panSpeed = 1.0f;

    store->Pan(-0.2f, 1.0f);
    EXPECT_FLOAT_EQ(store->PanInertia(), 0.2f) << "the camera moves against the finger";
    Step(3);
    EXPECT_FLOAT_EQ(store->PanInertia(), 0.2f) << "no decay while the finger is down";

    store->EndPan();
    // Each frame multiplies by 0.95: 0.2 becomes 0.19, then 0.1805, then 0.171475. The first step
    // comes only after EndPan.
    const float expected[] = {0.19f, 0.1805f, 0.171475f};
    for (float value : expected) {
        Step();
        EXPECT_FLOAT_EQ(store->PanInertia(), value);
    }

    store->Pan(1.0f, 0.5f);
    store->panSpeed = 3.0f;
    // A new pan replaces the inertia instead of adding to it: -(1.0 x 3 x 0.5) is -1.5, whereas
    // adding the -0.5 of the pan before would give -2.
    store->Pan(1.0f, 0.5f);
    EXPECT_FLOAT_EQ(store->PanInertia(), -1.5f) << "centimetres x speed x seconds";
}

TEST_F(StoreManagerTest, TheGestureHubsPanEventsDriveThePan) {
    auto* store = engine::GameObject::Create("Store")->AddComponent<StoreManager>();
    engine::PanGestureRecognizer gesture;

    Vantorra::Managers::ShoeGestureManager::OnPan.Raise(gesture);
    EXPECT_TRUE(store->IsPanning());
    Vantorra::Managers::ShoeGestureManager::OnPanComplete.Raise(gesture);
    EXPECT_FALSE(store->IsPanning());

    // The pan was already ended above, so the false below can only mean that the event no longer
    // reaches the inactive store.
    store->gameObject()->SetActive(false);
    Vantorra::Managers::ShoeGestureManager::OnPan.Raise(gesture);
    EXPECT_FALSE(store->IsPanning()) << "a hidden store does not listen";
}

TEST_F(StoreManagerTest, FindShelfCountsFromOneAndAnswersNullOutside) {
    StartStore();
    StoreManager* store = BuildStore();
    Step();
    store->Load(user->GetCompletedLevels());
    // Positions follow the hierarchy, with the special shelf after the three normal ones, so 1 to
    // 4 are valid and 0 and 5 are the nearest misses.
    EXPECT_EQ(store->FindShelf(0), nullptr);
    EXPECT_EQ(store->FindShelf(1), ShelfNamed("Shelf_1"));
    EXPECT_EQ(store->FindShelf(4), ShelfNamed("SpecialShelf_1"));
    EXPECT_EQ(store->FindShelf(5), nullptr);
}

} // namespace
