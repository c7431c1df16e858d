// The laces controller on its own: the eyelet order, the lace parameter's tweens, the wake checks and
// the burst at each eyelet reached.

#include "tests/play/LacingFixture.h"

#include "content/shoes/ShoePrefabs.h"

#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"

#include <gtest/gtest.h>

namespace lacingtest {
namespace {

using LacesControllerTest = LacesFixture;

// Checks the state before each LaceUp call, so the loop sees every resting position from the first
// eyelet to the last. Eight eyelets need only seven calls, because the lace already sits at the
// first one when the controller is set up.
TEST_F(LacesControllerTest, DefaultStyleLacesRightAndLeftInTurnAndStopsAtTheLastEyelet) {
    LacesController* laces = BuildShoe();
    ASSERT_TRUE(laces->IsSetUp());
    EXPECT_EQ(laces->NumEyelets(), 8);

    // The fixture's default order {4, 1, 6, 3, 7, 2, 5, 0} in names: indices 0 to 3 are the left
    // row and 4 to 7 the right, so 4 is R0, 1 is L1, 6 is R2, and so on to 0, which is L0.
    const std::vector<std::string> expected{"Eyelet_R0", "Eyelet_L1", "Eyelet_R2", "Eyelet_L3",
                                            "Eyelet_R3", "Eyelet_L2", "Eyelet_R1", "Eyelet_L0"};
    for (std::size_t step = 0; step < expected.size(); ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        EXPECT_EQ(laces->CurrentEyeletOrder(), static_cast<int>(step));
        EXPECT_EQ(NameOf(laces->CurrentEyelet()), expected[step]);
        // The next eyelet is held at the last one instead of running off the end: at step 7,
        // min(8, 7) gives 7, so next and current are the same.
        EXPECT_EQ(NameOf(laces->NextEyelet()), expected[std::min(step + 1, expected.size() - 1)]);
        EXPECT_EQ(laces->HasLacedUp(), step + 1 == expected.size());
        // No call is made on the last round, so the LaceUp after the loop is the first one past
        // the end.
        if (step + 1 < expected.size()) laces->LaceUp();
    }
    // Seven eyelets reached: the lace ends fully laced, and one more step changes nothing.
    StepSeconds(0.6f);
    // Waiting 0.6 seconds outlasts the half-second tween. The seven calls ran with no frame
    // between them, so the newest target, 7/7, has to win over the earlier ones.
    EXPECT_FLOAT_EQ(LaceParameter(), 1.0f);
    laces->LaceUp();
    EXPECT_EQ(laces->CurrentEyeletOrder(), 7);
    EXPECT_EQ(laces->CurrentEyelet(), laces->NextEyelet());
}

TEST_F(LacesControllerTest, EyeletIndicesCountTheLeftRowFirst) {
    LacesController* laces = BuildShoe();
    const std::vector<std::pair<int, std::string>> cases{{0, "Eyelet_L0"}, {3, "Eyelet_L3"}, {4, "Eyelet_R0"},
                                                         {7, "Eyelet_R3"}, {-1, "<none>"},   {8, "<none>"}};
    for (const auto& [index, name] : cases)
        EXPECT_EQ(NameOf(laces->GetEyeletByIndex(index)), name) << index;
}

TEST_F(LacesControllerTest, LaceParameterTweensToEachTargetOverHalfASecond) {
    LacesController* laces = BuildShoe();
    Step();
    laces->LaceUp(); // step 1 of 7
    StepSeconds(0.25f);
    // Read halfway through the tween. Only the open range between 0 and 1/7 is checked, so the
    // test doesn't depend on the easing curve.
    const float halfway = LaceParameter();
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f / 7.0f);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(LaceParameter(), 1.0f / 7.0f);

    // The cases run in order on one shoe and build on each other. With the order at 1, a progress
    // of 0.5 aims at (1 + 0.5) / 7, CancelPull drops back to 1/7, and ResetLace goes to 0 and also
    // returns the order to 0, as checked after the loop.
    struct Case {
        const char* what;
        std::function<void()> act;
        float expected;
    };
    const std::vector<Case> cases{
        {"SetLaceProgress(0.5)", [laces] { laces->SetLaceProgress(0.5f); }, 1.5f / 7.0f},
        {"CancelPull", [laces] { laces->CancelPull(); }, 1.0f / 7.0f},
        {"ResetLace", [laces] { laces->ResetLace(); }, 0.0f},
    };
    for (const Case& c : cases) {
        c.act();
        StepSeconds(0.55f);
        EXPECT_NEAR(LaceParameter(), c.expected, 1e-5f) << c.what;
    }
    EXPECT_EQ(laces->CurrentEyeletOrder(), 0);
}

TEST_F(LacesControllerTest, LacesCanBeRecolouredOnlyUntilTheFirstEyeletAfterEnabling) {
    LacesController* laces = BuildShoe();
    Step();
    EXPECT_TRUE(laces->CanChangeMaterial());
    laces->LaceUp();
    EXPECT_FALSE(laces->CanChangeMaterial());
    // Switching the component off and on is enough to allow recolouring again; ResetLace isn't
    // called.
    laces->SetEnabled(false);
    laces->SetEnabled(true);
    EXPECT_TRUE(laces->CanChangeMaterial());
}

// Each case breaks one part of an otherwise valid shoe, then checks both the logged reason and
// that the controller stays unusable without crashing.
TEST_F(LacesControllerTest, WakeChecksRefuseBrokenTemplatesAndLeaveTheControllerInert) {
    struct Case {
        const char* what;
        ShoeParts parts;
        const char* message;
    };
    ShoeParts noAnimator;
    noAnimator.withAnimator = false;
    ShoeParts noStyle;
    noStyle.withStyle = false;
    ShoeParts noRight;
    // An empty right row also differs in length from the four left eyelets, yet the "not assigned"
    // message is the one expected.
    noRight.rightCount = 0;
    ShoeParts uneven;
    uneven.rightCount = 3;
    ShoeParts repeated;
    // Eyelet 4 appears twice and 0 is missing. The list still has eight entries, so a check on
    // length alone would accept it.
    repeated.order = {4, 1, 6, 3, 7, 2, 5, 4};
    ShoeParts outOfRange;
    // Index 8 is one past the highest eyelet, 7.
    outOfRange.order = {4, 1, 6, 3, 7, 2, 5, 8};
    ShoeParts shortOrder;
    shortOrder.order = {4, 1, 6, 3};
    const std::vector<Case> cases{
        {"no animator", noAnimator,
         "No lacesAnimator assigned to LacesController component on TestShoe object."},
        {"no style", noStyle, "No style assigned to LacesController component on TestShoe object."},
        {"empty right row", noRight, "Eyelets not assigned to LacesController component on TestShoe object."},
        {"rows of different lengths", uneven, "Left and right eyelet lists are of different lengths."},
        {"an eyelet twice", repeated, "does not name each of its 8 eyelets exactly once"},
        {"an eyelet the shoe lacks", outOfRange, "does not name each of its 8 eyelets exactly once"},
        {"too short an order", shortOrder, "does not name each of its 8 eyelets exactly once"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The capture must exist before BuildShoe, because the controller wakes and logs inside
        // that call. A new one each round matters too: the last three cases share a message, and
        // an old entry could satisfy a later case.
        engine::LogCapture capture;
        LacesController* laces = BuildShoe(c.parts);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, c.message));
        EXPECT_FALSE(laces->IsSetUp());
        EXPECT_EQ(laces->CurrentEyelet(), nullptr);
        EXPECT_EQ(laces->NextEyelet(), nullptr);
        laces->LaceUp(); // refused with a log, never an out-of-range read
        EXPECT_EQ(laces->CurrentEyeletOrder(), 0);
        // BuildShoe overwrites the fixture's shoe pointer, so this round's shoe has to be
        // destroyed while it can still be reached.
        engine::Object::DestroyImmediate(shoe);
    }
}

TEST_F(LacesControllerTest, EachEyeletReachedBurstsFromTheEffectsPoolAndReturnsThere) {
    LacesController* laces = BuildShoe();
    Step();
    ASSERT_EQ(laces->ParticleHelpers().size(), 8u);
    laces->LaceUp(); // reaches eyelet index 1 (Eyelet_L1)

    engine::SpawnPool* pool = engine::PoolManager::FindPool(Vantorra::LaceUpParticleHelper::PFXPrefabPool());
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->SpawnedCount(), 1);
    // Step 1 reaches index 1 because the default order holds 1 in its second place; for other
    // steps the two numbers can differ.
    engine::Transform* eyelet = laces->GetEyeletByIndex(1);
    ASSERT_EQ(eyelet->childCount(), 1);
    // The pointer is kept past the wait below to show that the same object goes back under the
    // pool, rather than being destroyed.
    engine::Transform* burst = eyelet->GetChild(0);
    EXPECT_EQ(burst->localPosition(), engine::Vector3(0, 0, 0));

    StepSeconds(2.0f);
    EXPECT_EQ(pool->SpawnedCount(), 0);
    EXPECT_EQ(eyelet->childCount(), 0);
    EXPECT_EQ(burst->parent(), pool->transform());
    EXPECT_EQ(Vantorra::LaceUpParticleHelper::PFXPrefabPool(), "PFX");
}

TEST_F(LacesControllerTest, EveryLacedShoeTemplateCarriesAWorkingController) {
    using Vantorra::Content::ShoePrefabs;
    ShoePrefabs::RegisterAll();
    // Counts the laced models, so that the test fails if the loop never reaches the checks for a
    // laced shoe.
    int laced = 0;
    for (const std::string& modelId : ShoePrefabs::ModelIds()) {
        SCOPED_TRACE(modelId);
        // Opened before the template is instantiated, so that errors logged while it wakes are
        // caught.
        engine::LogCapture capture;
        engine::GameObject* painting = engine::Prefabs::Instantiate(ShoePrefabs::PaintingPrefabName(modelId));
        ASSERT_NE(painting, nullptr);
        auto* laces = painting->GetComponentInChildren<LacesController>(true);
        // A model without laces must carry no controller at all, not merely an idle one.
        if (!ShoePrefabs::Geometry(modelId).laced) {
            EXPECT_EQ(laces, nullptr);
            engine::Object::DestroyImmediate(painting);
            continue;
        }
        ++laced;
        ASSERT_NE(laces, nullptr);
        EXPECT_TRUE(laces->IsSetUp());
        // Filtering on the controller's name keeps errors from other components out of this check.
        EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, "LacesController"));
        ASSERT_EQ(laces->NumEyelets(), 8);
        for (int i = 0; i < 8; ++i) {
            // The same left-row-first numbering as the test shoe: i = 5 gives "R" and 5 % 4 = 1,
            // so Eyelet_R1.
            const std::string expected = std::string("Eyelet_") + (i < 4 ? "L" : "R") + std::to_string(i % 4);
            EXPECT_EQ(NameOf(laces->GetEyeletByIndex(i)), expected);
            EXPECT_TRUE(laces->ParticleHelpers()[static_cast<std::size_t>(i)]) << expected;
        }
        EXPECT_TRUE(laces->lacesAnimator->HasParameter(LacesController::LaceProgressParam));
        engine::Object::DestroyImmediate(painting);
    }
    EXPECT_GT(laced, 0);
}

} // namespace
} // namespace lacingtest
