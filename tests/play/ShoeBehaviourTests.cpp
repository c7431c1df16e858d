/*
 * Takes spawned shoes through painting, lacing, boxing, capture and despawn in a stepped scene,
 * and checks what they report and which components they switch. The tests share a fixture that
 * listens to the static Shoe::OnShoeBoxed event and counts its reports. A typical test spawns a
 * shoe, puts it in a stage with one of the LoadFor calls, advances time with Step or StepSeconds,
 * and then looks at the result. Tests that touch files point the process-wide persistent data path
 * at a folder of their own and put the old path back afterwards.
 */
#include "tests/play/ShoeTestScene.h"

#include "game/play/KillBox.h"
#include "game/play/ShoeColliderMessenger.h"
#include "game/play/ShoeSectionMonitor.h"
#include "game/play/ShoeTextureManager.h"

#include "engine/animation/Animator.h"
#include "engine/assets/MaterialAssets.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/paint/Paintable.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/state/AccessoriesLibrary.h"
#include "game/state/LacesAccessoryData.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using engine::Color;
using Vantorra::Game::SavedShoeTexturePaths;
using Vantorra::Game::Shoe;
using Vantorra::Game::ShoeState;

class ShoeBehaviour : public shoetests::ShoeScene {
protected:
    void SetUp() override {
        ShoeScene::SetUp();
        // The event is static and outlives this fixture object, while the handler holds `this`, so
        // the token is kept for TearDown. Each report overwrites the time and the shoe, which
        // therefore describe the latest report.
        boxedToken = Shoe::OnShoeBoxed.Add([this](Shoe* shoe) {
            ++boxedReports;
            boxedAt = engine::Time::time();
            lastBoxed = shoe;
        });
    }
    void TearDown() override {
        // Unsubscribing comes before the scene goes, so a report raised while its objects are
        // destroyed cannot reach this handler.
        Shoe::OnShoeBoxed.Remove(boxedToken);
        ShoeScene::TearDown();
    }

    // Runs the boxing sequence in its required order, load, control, drop, and notes the drop time
    // against which boxedAt is measured. Without the floor nothing stops the shoe and it goes on
    // falling, which is how a test keeps it from coming to rest.
    Shoe* DroppedShoe(bool withFloor) {
        Shoe* shoe = SpawnShoe();
        if (withFloor) {
            engine::GameObject* floor = engine::GameObject::Create("Floor");
            floor->transform()->SetPosition(engine::Vector3(0, -0.25f, 0.5f));
            floor->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(4, 0.4f, 4));
        }
        Step();
        shoe->LoadForBoxing();
        shoe->ControlShoe();
        shoe->DropShoe();
        dropTime = engine::Time::time();
        return shoe;
    }

    // Counts reports from any shoe in the scene, since the event is not tied to one instance. A
    // test that needs to know which shoe reported compares lastBoxed.
    int boxedReports = 0;
    float boxedAt = 0.0f;
    float dropTime = 0.0f;
    Shoe* lastBoxed = nullptr;
    engine::EventToken boxedToken = 0;
};

// A report can come from the shoe settling or from closeBoxTimer running out. The elapsed time
// being shorter than the timer shows that it was the settling.
TEST_F(ShoeBehaviour, DroppedShoeThatComesToRestReportsBoxedOnce) {
    Shoe* shoe = DroppedShoe(true);
    EXPECT_TRUE(shoe->shouldSendBoxedMessage());
    EXPECT_FALSE(shoe->CanControl()) << "a shoe is picked up at most once";
    StepSeconds(2.5f);
    EXPECT_EQ(boxedReports, 1);
    EXPECT_EQ(lastBoxed, shoe);
    EXPECT_LT(boxedAt - dropTime, Shoe::LevelConstants().closeBoxTimer) << "settled before the time ran out";
    EXPECT_FALSE(shoe->shouldSendBoxedMessage());
    // By now 4.5 seconds have passed since the drop, longer than the time limit, so this also
    // shows that the limit adds no second report for a shoe that has already settled.
    StepSeconds(2.0f);
    EXPECT_EQ(boxedReports, 1);
}

TEST_F(ShoeBehaviour, ShoeStillMovingWhenTheTimeRunsOutReportsBoxedAnyway) {
    Shoe* shoe = DroppedShoe(false);
    // The two steps bracket the timer: no report after 2.9 seconds, one by 3.2. A change to
    // closeBoxTimer has to be followed here.
    StepSeconds(2.9f);
    EXPECT_EQ(boxedReports, 0);
    StepSeconds(0.3f);
    EXPECT_EQ(boxedReports, 1);
    EXPECT_GT(boxedAt - dropTime, Shoe::LevelConstants().closeBoxTimer);
    // The speed rules out the other cause of a report, a shoe that has come to rest.
    EXPECT_GT(shoe->shoeRigidbody()->velocity().magnitude(), 1.0f) << "it was still falling";
}

// The killed flag works as a latch: a kill box contact sets it and reports, and later contacts are
// ignored until LoadForBoxing clears it. KillShoe called directly reports even when the flag is
// already set. The expected count therefore runs 0, 1, 2, 2, 3.
TEST_F(ShoeBehaviour, KillBoxReportsOncePerLoadForBoxing) {
    Shoe* shoe = SpawnShoe();
    // The component makes the kill box, not the name: a trigger merely named like one is harmless.
    engine::GameObject* lookalike = engine::GameObject::Create("KillBox_Decoy");
    auto* decoy = lookalike->AddComponent<engine::BoxCollider>();
    decoy->SetIsTrigger(true);
    engine::GameObject* killBox = engine::GameObject::Create("Catcher");
    killBox->AddComponent<Vantorra::Game::KillBox>();
    auto* trigger = killBox->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize(engine::Vector3(4, 0.05f, 4));
    killBox->transform()->SetPosition(engine::Vector3(0, -0.4f, 0.5f));
    Step();
    // The handler is called directly, without physics, so the only thing that can hold back the
    // report is the absence of a KillBox component.
    shoe->OnTriggerEnter(decoy);
    EXPECT_EQ(boxedReports, 0);
    shoe->LoadForBoxing();
    shoe->ControlShoe();
    shoe->DropShoe();
    // The one contact in this test that comes from the simulation. One second is well short of the
    // close-box time limit, so the report has to come from the trigger.
    StepSeconds(1.0f);
    EXPECT_EQ(boxedReports, 1);
    EXPECT_TRUE(shoe->hasBeenKilled());
    // Two calls but one more report: KillShoe adds it, and the contact after it finds the shoe
    // already killed.
    shoe->KillShoe();
    shoe->OnTriggerEnter(trigger);
    EXPECT_EQ(boxedReports, 2) << "KillShoe itself always reports";
    shoe->OnTriggerEnter(trigger);
    EXPECT_EQ(boxedReports, 2) << "a killed shoe ignores further kill boxes";
    shoe->LoadForBoxing();
    EXPECT_FALSE(shoe->hasBeenKilled());
    shoe->OnTriggerEnter(trigger);
    EXPECT_EQ(boxedReports, 3);
}

TEST_F(ShoeBehaviour, LacesOfThePlayedShoeWearTheCatalogueMaterial) {
    Shoe* shoe = SpawnShoe();
    Step();
    ASSERT_TRUE(shoe->HasLaces());
    const auto& laces = content->AccessoriesLibrary()->LacesAccessoryData();
    // With at least two records the loop covers changing from one lace material to another, not
    // just the first assignment.
    ASSERT_GE(laces.size(), 2u);
    for (const auto& record : laces) {
        SCOPED_TRACE(record->Id());
        const std::shared_ptr<engine::Material> expected = engine::MaterialAssets::Load(record->laceMaterial);
        ASSERT_NE(expected, nullptr);
        shoe->LacesChanged(record.get());
        const engine::Material* worn = shoe->lacesRenderer->sharedMaterial().get();
        ASSERT_NE(worn, nullptr);
        // Colours are compared rather than pointers, so the renderer may wear a copy of the
        // catalogue material.
        EXPECT_EQ(worn->color(), expected->color());
        for (const auto& bow : shoe->bowRenderers) EXPECT_EQ(bow->sharedMaterial()->color(), expected->color());
    }
}

// The shoe has two collider sets, the mesh colliders of its sections and the boxing colliders.
// Painting turns on the first, Boxing the second, Lacing neither, and a false flag turns off both
// whatever the state.
TEST_F(ShoeBehaviour, TogglingCollidersEnablesExactlyOneSet) {
    Shoe* shoe = SpawnShoe();
    Step();
    // An empty set would let the loops over it pass without checking anything.
    ASSERT_FALSE(shoe->boxingColliders().empty());
    for (const auto& collider : shoe->boxingColliders())
        EXPECT_EQ(collider->gameObject()->GetComponent<Vantorra::Game::ShoeColliderMessenger>()->Shoe(), shoe);
    struct Case {
        bool enabled;
        ShoeState state;
        bool sections;
        bool boxes;
    };
    // The cases run in turn on the same shoe, so each must also undo the one before: the Boxing
    // case passes only if the section colliders that Painting enabled go off again.
    const Case cases[] = {{true, ShoeState::Painting, true, false}, {true, ShoeState::Boxing, false, true},
                          {true, ShoeState::Lacing, false, false},  {false, ShoeState::Painting, false, false},
                          {false, ShoeState::Boxing, false, false}};
    for (const Case& c : cases) {
        shoe->ToggleColliders(c.enabled, c.state);
        for (const auto& section : shoe->sections)
            EXPECT_EQ(section->meshCollider()->enabled(), c.sections) << static_cast<int>(c.state) << c.enabled;
        for (const auto& box : shoe->boxingColliders())
            EXPECT_EQ(box->enabled(), c.boxes) << static_cast<int>(c.state) << c.enabled;
    }
}

// A section's state shows in two places: the enabled flags of its paint components, and the bools
// on the animator of its separate render mesh. Both have to follow each selection call.
TEST_F(ShoeBehaviour, SectionSelectionDrivesPaintComponentsAndRenderMeshBools) {
    Shoe* shoe = SpawnShoe();
    shoe->LoadForPainting(ColourFn());
    Vantorra::Game::ShoeSection* section = shoe->sections.front().Get();
    engine::Animator* meshAnimator = section->RenderMeshAnimator();
    ASSERT_NE(meshAnimator, nullptr);
    // An empty list would also give true here, which is why the component count is checked first.
    auto componentsEnabled = [&] {
        bool all = true;
        for (const auto& component : section->paintableComponents()) all = all && component->enabled();
        return all;
    };
    EXPECT_EQ(section->paintableComponents().size(), 4u);
    EXPECT_FALSE(section->paintableComponents().front()->enabled()) << "loaded sections take no paint";

    section->Select();
    EXPECT_TRUE(componentsEnabled());
    EXPECT_FALSE(meshAnimator->GetBool("Bool_Dimmed"));
    section->Deselect(true);
    EXPECT_FALSE(section->paintableComponents().front()->enabled());
    EXPECT_TRUE(meshAnimator->GetBool("Bool_Dimmed")) << "another section is active";
    // Preselecting swaps the dimming for the highlight on a section that is still deselected, so
    // the two bools are not on together.
    section->TogglePreselect(true);
    EXPECT_TRUE(meshAnimator->GetBool("Bool_Highlighted"));
    EXPECT_FALSE(meshAnimator->GetBool("Bool_Dimmed"));
}

TEST_F(ShoeBehaviour, MonitorReadBackReachesTheSection) {
    Shoe* shoe = SpawnShoe();
    shoe->LoadForPainting(ColourFn());
    auto* monitor = shoe->sections.front()->monitor.Get();
    ASSERT_NE(monitor, nullptr);
    // LoadForPainting has to attach this callback. Without it a read-back would have nowhere to
    // deliver its result, so the wiring is asserted before ReadBack is called.
    ASSERT_TRUE(static_cast<bool>(monitor->OnSectionUpdated));
    EXPECT_NO_THROW(monitor->ReadBack());
    EXPECT_GT(monitor->total(), 0) << "the monitor is masked by the section's mesh";
}

TEST_F(ShoeBehaviour, LoadingFromSavedFilesFillsTheSharedTextures) {
    // Per process: other runs of the suite may share the machine's temporary folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("h4_shoe_load_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string previous = engine::Application::persistentDataPath();
    // The path is process-wide and would carry over into later tests, so the previous one is
    // restored at the end.
    engine::Application::SetPersistentDataPath(dir.string());
    engine::Texture2D red(8, 8, engine::TextureFormat::ARGB32);
    std::vector<Color> pixels(64, Color(1, 0, 0, 1));
    red.SetPixels(pixels);
    red.Apply();
    // SaveTexture takes a bare file name and resolves it against the data path, so the path has to
    // be redirected first.
    ASSERT_TRUE(Vantorra::Game::ShoeTextureManager::SaveTexture("saved.png", &red));

    Shoe* shoe = SpawnShoe();
    // The slots are albedo, metallic and normal, and each goes a different way: a real file, an
    // empty path, and a name with no file behind it.
    const SavedShoeTexturePaths saved{"saved.png", "", "missing.png"};
    // Must be read before the load, as it is the only record of what the normal texture held.
    const engine::Color32 normalBefore = shoe->sections.front()->CurrentNormalRenderTexture()->Pixels()[0];
    shoe->LoadForPainting(ColourFn(), &saved);
    // Index 512 * 1024 + 512 = 524800 is row 512, column 512, the middle of the 1024-wide atlas.
    // The saved image is only 8x8, so red this far in shows that it was stretched over the atlas,
    // not copied into a corner.
    EXPECT_EQ(shoe->sharedRenderTexture()->Pixels()[512 * 1024 + 512].r, 255);
    EXPECT_EQ(shoe->sharedRenderTexture()->Pixels()[512 * 1024 + 512].g, 0);
    EXPECT_EQ(shoe->sharedNormalRenderTexture()->Pixels()[0].b, normalBefore.b) << "missing file: left as it was";
    for (const auto& section : shoe->sections)
        EXPECT_EQ(section->CurrentRenderTexture(), shoe->sharedRenderTexture()) << "one shared atlas";
    engine::Application::SetPersistentDataPath(previous);
    std::filesystem::remove_all(dir);
}

// Adds a data folder of its own to the boxing fixture, for tests that write files. It is set up
// after the base fixture and taken down before it.
class ShoeCapture : public ShoeBehaviour {
protected:
    void SetUp() override {
        ShoeBehaviour::SetUp();
        dir = std::filesystem::temp_directory_path() / ("h4_capture_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        previous = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(dir.string());
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after a fatal assertion in the test body, so the path is
        // put back then too. It is restored before the folder it pointed to is deleted.
        engine::Application::SetPersistentDataPath(previous);
        std::filesystem::remove_all(dir);
        ShoeBehaviour::TearDown();
    }
    std::filesystem::path dir;
    std::string previous;
};

// The call to SaveShoeTextures counts as the first step. Step(2) covers the second and third, in
// which nothing is written yet, and Step(1) is the fourth, which writes the files and runs the
// callback.
TEST_F(ShoeCapture, CopiesOneTexturePerFrameAndWritesTheFilesInTheFourthStep) {
    Shoe* shoe = SpawnShoe();
    shoe->LoadForPainting(ColourFn());
    shoe->sharedRenderTexture()->Clear(engine::Color32(255, 0, 0, 255));
    int calls = 0;
    bool savedFlag = false;
    const SavedShoeTexturePaths names{"CurrentDesign.png", "CurrentDesign_Metallic.png", "CurrentDesign_Normal.png"};
    // The callback holds the locals by reference, so it has to run before the test body ends. The
    // steps below see to that.
    shoe->SaveShoeTextures(names, [&](SavedShoeTexturePaths got, bool saved) {
        ++calls;
        savedFlag = saved;
        EXPECT_EQ(got.AlbedoFilePath, names.AlbedoFilePath);
    });
    // Paint after the albedo copy was taken does not reach the file.
    shoe->sharedRenderTexture()->Clear(engine::Color32(0, 0, 255, 255));
    Step(2);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(std::filesystem::exists(dir / names.AlbedoFilePath));
    Step(1);
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(savedFlag);
    for (const std::string& name : {names.AlbedoFilePath, names.MetallicFilePath, names.NormalFilePath})
        EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
    auto albedo = Vantorra::Game::ShoeTextureManager::LoadTextureFile(names.AlbedoFilePath);
    ASSERT_NE(albedo, nullptr);
    EXPECT_EQ(albedo->width(), 1024);
    // Red without blue shows that the pixels come from the copy made during the call, before the
    // atlas was cleared to blue.
    EXPECT_FLOAT_EQ(albedo->GetPixel(10, 10).r, 1.0f);
    EXPECT_FLOAT_EQ(albedo->GetPixel(10, 10).b, 0.0f);
    // Further frames must not run the callback again.
    Step(3);
    EXPECT_EQ(calls, 1);
}

// A capture that cannot be done still ends in the callback, with false, and logs an error. One
// case fails on the file name, the other because the shoe was never loaded for painting.
TEST_F(ShoeCapture, FailedCaptureIsReportedAsFailure) {
    struct Case {
        const char* what;
        bool loaded;
        SavedShoeTexturePaths names;
    };
    const Case cases[] = {
        {"unwritable name", true, {"../outside.png", "m.png", "n.png"}},
        {"nothing loaded to copy", false, {"a.png", "m.png", "n.png"}},
    };
    for (const Case& c : cases) {
        Shoe* shoe = SpawnShoe();
        if (c.loaded) shoe->LoadForPainting(ColourFn());
        // Created after the loading, so that only errors from the capture are counted.
        engine::LogCapture capture;
        // The optional tells a callback that never ran from one that ran with false.
        std::optional<bool> result;
        shoe->SaveShoeTextures(c.names, [&](SavedShoeTexturePaths, bool saved) { result = saved; });
        Step(3);
        ASSERT_TRUE(result.has_value()) << c.what;
        EXPECT_FALSE(*result) << c.what;
        EXPECT_GT(capture.Count(engine::LogLevel::Error), 0u) << c.what;
        engine::Object::DestroyImmediate(shoe->gameObject());
    }
}

// Despawn(false) plays the despawn state and destroys the object once that state's length has
// passed, while Despawn(true) skips the animation. The test watches through engine::Ref, which
// turns false when its object is destroyed, and leaves the raw pointer alone after that point.
TEST_F(ShoeBehaviour, DespawnWaitsForTheDespawnStateToRunItsLength) {
    Shoe* shoe = SpawnShoe();
    engine::Ref<engine::GameObject> object(shoe->gameObject());
    Step();
    shoe->Despawn(false);
    Step(2);
    ASSERT_TRUE(object);
    EXPECT_TRUE(shoe->animator()->GetCurrentAnimatorStateInfo(0).IsName(Shoe::Shoe_Despawn_State));
    // The length is read from the running state, so the test follows the clip when it changes. A
    // state of 1 second would be checked alive about half a second in and gone after roughly 1.1.
    const float length = shoe->animator()->GetCurrentAnimatorStateInfo(0).length;
    EXPECT_GT(length, 0.1f);
    StepSeconds(length * 0.5f);
    EXPECT_TRUE(object) << "still playing the despawn animation";
    StepSeconds(length * 0.5f + 0.1f);
    EXPECT_FALSE(object);

    Shoe* instant = SpawnShoe();
    engine::Ref<engine::GameObject> instantObject(instant->gameObject());
    instant->Despawn(true);
    Step();
    EXPECT_FALSE(instantObject);
}

TEST_F(ShoeBehaviour, LaceMaterialChangesOnlyOnLacedShoes) {
    auto material = std::make_shared<engine::Material>("Standard");
    Shoe* laced = SpawnShoe("Shoe_Runner");
    ASSERT_TRUE(laced->HasLaces());
    laced->ChangeLaceMaterial(material);
    // Here the very same material object is expected, not one of equal colour.
    EXPECT_EQ(laced->lacesRenderer->sharedMaterial(), material);
    for (const auto& bow : laced->bowRenderers) EXPECT_EQ(bow->sharedMaterial(), material);

    Shoe* slipOn = SpawnShoe("Shoe_SlipOn");
    ASSERT_FALSE(slipOn->HasLaces());
    // A shoe without laces has no lace renderer to write to, so the call has to return without
    // touching one.
    EXPECT_NO_THROW(slipOn->ChangeLaceMaterial(material));
}

// Each stage has its own pose: painting shows the shadow, lacing hides it, and boxing straightens
// the shoe. The calls run on one shoe, so every check also depends on what the previous stage left
// behind.
TEST_F(ShoeBehaviour, StagePosesSetTheAnimatorParameters) {
    Shoe* shoe = SpawnShoe();
    shoe->LoadForPainting(ColourFn());
    engine::Animator* a = shoe->animator();
    EXPECT_TRUE(a->GetBool(Shoe::Bool_ShadowVisible));
    EXPECT_FALSE(a->GetBool(Shoe::Bool_Straight));
    shoe->LoadForLacing();
    EXPECT_FALSE(a->GetBool(Shoe::Bool_ShadowVisible));
    for (const auto& section : shoe->sections) EXPECT_FALSE(section->meshCollider()->enabled());
    shoe->LoadForBoxing();
    EXPECT_TRUE(a->GetBool(Shoe::Bool_Straight));
    EXPECT_TRUE(shoe->CanControl());
    // Called from the boxing stage, it has to bring back the whole painting pose, shadow included.
    shoe->DiscardAllPaint();
    EXPECT_FALSE(a->GetBool(Shoe::Bool_Straight));
    EXPECT_TRUE(a->GetBool(Shoe::Bool_ShadowVisible));
}

} // namespace
