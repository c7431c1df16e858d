// The save store's lifecycle: first start and load, back-ends, switches, and what happens to data
// that cannot be read.

#include "SaveTestSupport.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/Save/SPrefs.h"
#include "framework/Save/SaveTesting.h"
#include "framework/Save/SaveableSingleton.h"
#include "framework/Utils/PlayerNotice.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Kestrion::Probe {

// A saveable that counts which of the two load callbacks it got and can run a test's own code
// inside them. Its three members cover a float, a text and an int.
class Wallet : public SaveableBehaviour {
public:
    void DescribeSaveFields(SaveFields& fields) override {
        fields.Add("currency", currency).Add("owner", owner).Add("visits", visits);
    }
    void OnLoadComplete() override {
        ++loadCompletes;
        // The hooks are optional, and calling an empty std::function would throw. The counter goes
        // up first, so a hook already sees the new count.
        if (onLoaded) onLoaded();
    }
    void OnFirstLoad() override {
        ++firstLoads;
        if (onFirstLoad) onFirstLoad();
    }

    float currency = 0.0f;
    std::string owner = "nobody";
    int visits = 0;
    int loadCompletes = 0;
    int firstLoads = 0;
    std::function<void()> onLoaded;
    std::function<void()> onFirstLoad;
};

// Has the same fields as Wallet but another class name, and so its own id "Bag". This puts two
// saveables of the same form side by side in one document.
class Bag : public Wallet {};

// A saveable that exists once. Just gold is saved; the two counters show how often the instance
// was set up and told of a first start.
class Vault : public SaveableSingleton<Vault> {
public:
    void DescribeSaveFields(SaveFields& fields) override { fields.Add("gold", gold); }
    void Init() override { ++inits; }
    void OnFirstLoad() override { ++firstLoads; }
    int gold = 1;
    int inits = 0;
    int firstLoads = 0;
};

} // namespace Kestrion::Probe

namespace {

using engine::LogLevel;
using engine::PlayerPrefs;
using Kestrion::Probe::Bag;
using Kestrion::Probe::Vault;
using Kestrion::Probe::Wallet;

class SaveManagerTest : public savetest::SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        // With UTC as the local zone, the time stamp in a key for a kept copy reads
        // 20240102-030405 whether it is built from local or from universal time.
        UseZone("UTC0");
    }
    // Declared before scopedClock, which refers to it: members are built in this order and
    // destroyed in reverse, so the clock outlives its use.
    engine::FakeClock clock{engine::DateTime(2024, 1, 2, 3, 4, 5, 0, engine::DateTimeKind::Utc)};
    engine::ScopedClock scopedClock{clock};
};

// Exactly the text that saving 12.5, "ana" and 3 gives, so it serves both as expected output and
// as input for loading.
constexpr const char* kWalletDocument = R"({"Wallet":"{\"currency\":12.5,\"owner\":\"ana\",\"visits\":3}"})";

TEST_F(SaveManagerTest, FirstStartGetsOnFirstLoadAndNotOnLoadComplete) {
    SaveManager* store = CreateStore();
    EXPECT_TRUE(store->IsLoadComplete());
    Wallet* wallet = CreateSaveable<Wallet>();
    EXPECT_EQ(wallet->firstLoads, 1);
    EXPECT_EQ(wallet->loadCompletes, 0);
    // Being registered is not enough to have data: the entry appears with a save.
    EXPECT_FALSE(store->HasData(wallet));
}

TEST_F(SaveManagerTest, SavedStateLoadsIntoTheNextRun) {
    CreateStore();
    Wallet* wallet = CreateSaveable<Wallet>();
    wallet->currency = 12.5f;
    wallet->owner = "ana";
    wallet->visits = 3;
    SaveManager::Instance()->Save();
    EXPECT_EQ(Stored(), kWalletDocument);
    // static_cast checks nothing, so this relies on the fixture having installed a
    // MemoryPrefsStore.
    auto& memory = static_cast<engine::MemoryPrefsStore&>(PlayerPrefs::Store());
    EXPECT_GE(memory.SaveCount(), 1u) << "the preferences are committed, not only changed";

    // Clearing the scene stands for the end of a run. The preferences outlive it, and the new
    // store below has nothing else to load from.
    engine->GetScene().Clear();
    CreateStore();
    Wallet* next = CreateSaveable<Wallet>();
    EXPECT_EQ(next->loadCompletes, 1);
    EXPECT_EQ(next->firstLoads, 0);
    EXPECT_EQ(next->currency, 12.5f);
    EXPECT_EQ(next->owner, "ana");
    EXPECT_EQ(next->visits, 3);
}

TEST_F(SaveManagerTest, UnreadableDocumentIsKeptAsideAndTheGameStartsFresh) {
    // Five levels of damage: no JSON at all, an array instead of an object, an entry that is not a
    // text, an entry whose text breaks off, and an entry whose text is an array.
    const char* documents[] = {
        "not json at all",    "[1,2,3]", R"({"Wallet":5})", R"({"Wallet":"{\"currency\":"})",
        R"({"Wallet":"[]"})",
    };
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        engine->GetScene().Clear();
        // The clock stands still, so a copy left by the previous round would already hold the
        // expected key and push this one to a key with a suffix.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString(SaveManager::SAVE_KEY, document);
        engine::LogCapture capture;
        bool errorBeforeFirstLoad = false;
        SaveManager* store = CreateStore();
        Wallet* wallet = nullptr;
        {
            // Components added inside the scope wake when it ends. That leaves time to set
            // onFirstLoad, which the waking itself triggers.
            engine::Scene::BuildScope scope(engine->GetScene());
            wallet = engine::GameObject::Create("W")->AddComponent<Wallet>();
            wallet->onFirstLoad = [&] {
                // The log is looked at inside the callback, because afterwards the order of the
                // error and the callback could no longer be told.
                errorBeforeFirstLoad =
                    capture.Contains(LogLevel::Error, "kept under \"SaveData.corrupt-20240102-030405\"");
            };
        }
        EXPECT_TRUE(errorBeforeFirstLoad) << "the error is logged before the saveable hears of a first start";
        EXPECT_EQ(wallet->firstLoads, 1);
        EXPECT_EQ(wallet->loadCompletes, 0);
        EXPECT_EQ(store->LastCorruptKey(), "SaveData.corrupt-20240102-030405");
        EXPECT_EQ(PlayerPrefs::GetString(store->LastCorruptKey()), document);

        wallet->visits = 1;
        store->Save();
        EXPECT_EQ(PlayerPrefs::GetString(store->LastCorruptKey()), document)
            << "the copy survives the next save";
    }
}

TEST_F(SaveManagerTest, SecondCorruptionInTheSameSecondGetsItsOwnKey) {
    // The fixed clock makes the new copy want this very key. It must move on to "-1" rather than
    // overwrite the older copy.
    PlayerPrefs::SetString("SaveData.corrupt-20240102-030405", "older copy");
    PlayerPrefs::SetString(SaveManager::SAVE_KEY, "{broken");
    // No saveable is needed here: the store finds the damage and keeps the copy while it wakes.
    SaveManager* store = CreateStore();
    EXPECT_EQ(store->LastCorruptKey(), "SaveData.corrupt-20240102-030405-1");
    EXPECT_EQ(PlayerPrefs::GetString("SaveData.corrupt-20240102-030405"), "older copy");
    EXPECT_EQ(PlayerPrefs::GetString("SaveData.corrupt-20240102-030405-1"), "{broken");
}

TEST_F(SaveManagerTest, AMemberThatDoesNotConvertKeepsItsValueAndTheRestLoads) {
    struct Case {
        const char* entry;
        const char* badMember;
    };
    // The quotes are already escaped, since each entry is pasted into the document as the inside
    // of a JSON string. The last two rows show that an int takes neither 1.5 nor null.
    const Case cases[] = {
        {R"({\"currency\":\"lots\",\"owner\":\"ana\",\"visits\":3})", "currency"},
        {R"({\"currency\":12.5,\"owner\":7,\"visits\":3})", "owner"},
        {R"({\"currency\":12.5,\"owner\":\"ana\",\"visits\":1.5})", "visits"},
        {R"({\"currency\":12.5,\"owner\":\"ana\",\"visits\":null})", "visits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        engine->GetScene().Clear();
        PlayerPrefs::DeleteAll();
        const std::string document = std::string(R"({"Wallet":")") + c.entry + "\"}";
        PlayerPrefs::SetString(SaveManager::SAVE_KEY, document);
        engine::LogCapture capture;
        SaveManager* store = CreateStore();
        Wallet* wallet = CreateSaveable<Wallet>();
        // A partly readable entry still counts as a load, not as a first start. The whole document
        // is kept aside all the same, so the refused value is not lost.
        EXPECT_EQ(wallet->loadCompletes, 1);
        EXPECT_EQ(wallet->firstLoads, 0);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, std::string("Wallet did not convert")));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.badMember));
        EXPECT_EQ(PlayerPrefs::GetString(store->LastCorruptKey()), document);
        // Made directly, without a game object, just to read the default of the one member that
        // did not convert.
        const Wallet defaults;
        EXPECT_EQ(wallet->currency, std::string(c.badMember) == "currency" ? defaults.currency : 12.5f);
        EXPECT_EQ(wallet->owner, std::string(c.badMember) == "owner" ? defaults.owner : "ana");
        EXPECT_EQ(wallet->visits, std::string(c.badMember) == "visits" ? defaults.visits : 3);
    }
}

TEST_F(SaveManagerTest, SaveablesThatWokeBeforeTheStoreAreServedWhenItWakes) {
    PlayerPrefs::SetString(SaveManager::SAVE_KEY, kWalletDocument);
    Wallet* early = CreateSaveable<Wallet>();
    // Adding the two counters checks both callbacks at once: a saveable that wakes without a store
    // hears neither until the store arrives.
    EXPECT_EQ(early->loadCompletes + early->firstLoads, 0) << "nothing to load from yet";
    SaveManager* store = CreateStore();
    EXPECT_EQ(early->loadCompletes, 1);
    EXPECT_EQ(early->owner, "ana");
    ASSERT_EQ(store->SaveBehaviours().size(), 1u);
    EXPECT_EQ(store->SaveBehaviours()[0].Get(), early);
}

TEST_F(SaveManagerTest, MetaDataBesideTheStoreIsFoundAndSavedAsAnEmptyObject) {
    engine::GameObject* go = engine::GameObject::Create("SaveManager");
    SaveManager* store = nullptr;
    {
        engine::Scene::BuildScope scope(engine->GetScene());
        store = go->AddComponent<SaveManager>();
        // Both components are added before either wakes, so the store can already find its
        // neighbour even though it was added first.
        go->AddComponent<SaveMetaData>();
    }
    ASSERT_NE(store->MetaData(), nullptr);
    CreateSaveable<Wallet>();
    store->Save();
    // SaveMetaData contributes no fields, but it still gets an entry, "{}", ahead of the Wallet
    // that registered later.
    EXPECT_EQ(Stored(),
              R"({"SaveMetaData":"{}","Wallet":"{\"currency\":0.0,\"owner\":\"nobody\",\"visits\":0}"})");
}

TEST_F(SaveManagerTest, RegisteringAgainLoadsAgainWithoutAddingTwice) {
    PlayerPrefs::SetString(SaveManager::SAVE_KEY, kWalletDocument);
    SaveManager* store = CreateStore();
    Wallet* wallet = CreateSaveable<Wallet>();
    // Not saved, so registering again must bring back the 3 from the stored entry.
    wallet->visits = 40;
    store->RegisterToSave(wallet);
    EXPECT_EQ(wallet->loadCompletes, 2);
    EXPECT_EQ(wallet->visits, 3);
    EXPECT_EQ(store->SaveBehaviours().size(), 1u);
}

TEST_F(SaveManagerTest, TwoSaveablesWithOneIdStopTheSave) {
    SaveManager* store = CreateStore();
    // The object names differ, but the id comes from the class, so both claim the entry "Wallet".
    // Writing would let one replace the other, so the save stops before it stores or announces
    // anything.
    CreateSaveable<Wallet>("A");
    CreateSaveable<Wallet>("B");
    engine::LogCapture capture;
    int raised = 0;
    SaveManager::OnSave.Add([&](const std::string&) { ++raised; });
    store->Save();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Two registered saveables have the id \"Wallet\""));
    EXPECT_FALSE(PlayerPrefs::HasKey(SaveManager::SAVE_KEY));
    EXPECT_EQ(raised, 0);
}

TEST_F(SaveManagerTest, EntriesOfSaveablesNotInTheSceneSurviveASave) {
    // Elsewhere has no object in this scene, and its entry must be carried over unchanged. It
    // moves behind Wallet in the result, because the registered saveables are written first.
    PlayerPrefs::SetString(SaveManager::SAVE_KEY, R"({"Elsewhere":"{\"x\":1}","Wallet":"{}"})");
    SaveManager* store = CreateStore();
    CreateSaveable<Wallet>();
    store->Save();
    EXPECT_EQ(Stored(),
              R"({"Wallet":"{\"currency\":0.0,\"owner\":\"nobody\",\"visits\":0}","Elsewhere":"{\"x\":1}"})");
}

TEST_F(SaveManagerTest, ASaveAskedForWhileLoadingWaitsForEverySaveable) {
    PlayerPrefs::SetString(SaveManager::SAVE_KEY, R"({"Wallet":"{\"visits\":1}","Bag":"{\"visits\":2}"})");
    SaveManager* store = CreateStore();
    Wallet* wallet = CreateSaveable<Wallet>();
    Bag* bag = CreateSaveable<Bag>();
    bag->visits = 99; // not saved
    // Set after the first load, so it fires just for the reload below. It asks for a save while
    // the bag has not been served yet and still holds 99.
    wallet->onLoaded = [store] { store->Save(); };

    SaveManager::SaveData replacement;
    replacement["Wallet"] = R"({"visits":10})";
    replacement["Bag"] = R"({"visits":20})";
    // Replaces the map and loads the saveables from it. If the wallet's save ran at once, the
    // bag's 99 would overwrite the entry holding 20 before the bag could read it. The save
    // therefore waits until both are loaded.
    store->ReplaceSaveData(replacement);
    EXPECT_EQ(wallet->visits, 10);
    EXPECT_EQ(bag->visits, 20) << "the wallet's save must not write the bag's unsaved value over its entry";
    EXPECT_NE(Stored().find(R"(\"visits\":20)"), std::string::npos) << Stored();
}

TEST_F(SaveManagerTest, PauseAndQuitSaveWhileTheirSwitchesAreOn) {
    struct Case {
        bool saveOnPause;
        bool saveOnQuit;
        bool pause;
        bool quit;
        bool saved;
    };
    // The columns are the two switches, the two events and the expected result. The third row has
    // both switches on but no event, so the resume alone must not save.
    const Case cases[] = {
        {true, true, true, false, true}, {false, true, true, false, false}, {true, true, false, false, false},
        {true, true, false, true, true}, {true, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.saveOnPause << c.saveOnQuit << c.pause << c.quit);
        // Destroys the old engine first. A plain assignment would build the new one while the old
        // one still exists.
        engine.reset();
        PlayerPrefs::DeleteAll();
        // The fixture's member is also called engine, but a name before :: is looked up among
        // namespaces and types, so this still means the namespace.
        engine = std::make_unique<engine::Engine>();
        SaveManager* store = CreateStore();
        store->saveOnPause = c.saveOnPause;
        store->saveOnQuit = c.saveOnQuit;
        CreateSaveable<Wallet>()->visits = 5;
        int stamped = 0;
        // The event is static and outlives the engine. A handler from the previous round would
        // refer to a counter that no longer exists.
        SaveManager::OnBeforeLeavingSave.Clear();
        SaveManager::OnBeforeLeavingSave.Add([&] { ++stamped; });
        if (c.pause) engine->SetPaused(true);
        engine->SetPaused(false);
        if (c.quit) engine->NotifyQuit();
        EXPECT_EQ(PlayerPrefs::HasKey(SaveManager::SAVE_KEY), c.saved);
        // The announcement follows the same condition as the save. The first row gives 1 + 0, the
        // fourth 0 + 1, and the other rows 0.
        EXPECT_EQ(stamped, (c.pause && c.saveOnPause ? 1 : 0) + (c.quit && c.saveOnQuit ? 1 : 0));
    }
}

TEST_F(SaveManagerTest, ClearAndQuitDeletesEverythingInsteadOfSaving) {
    SaveManager* store = CreateStore();
    CreateSaveable<Wallet>();
    store->Save();
    PlayerPrefs::SetInt("hasGdprConsent", 1);
    store->ClearAndQuit();
    EXPECT_TRUE(engine::Application::QuitRequested());
    // The request belongs to the whole process and would otherwise still stand in later tests.
    engine::Application::ClearQuitRequest();
    // This is the event that can trigger a save on quitting. After ClearAndQuit it must not bring
    // the deleted document back.
    engine->NotifyQuit();
    EXPECT_FALSE(PlayerPrefs::HasKey(SaveManager::SAVE_KEY));
    EXPECT_FALSE(PlayerPrefs::HasKey("hasGdprConsent"));
}

TEST_F(SaveManagerTest, ClearDataRemovesEveryKeyOnlyForPreferenceBackends) {
    for (SaveType type : {SaveType::Preferences, SaveType::SPrefs, SaveType::PersistentDataPath}) {
        SCOPED_TRACE(static_cast<int>(type));
        engine->GetScene().Clear();
        PlayerPrefs::SetString(SaveManager::SAVE_KEY, "{}");
        PlayerPrefs::SetInt("isGdrpAnswered", 1);
        PlayerPrefs::SetString("SaveData.corrupt-1", "x");
        SaveManager* store = CreateStore(type);
        store->ClearData();
        // This back-end does not keep its data in the preferences, so clearing it leaves all three
        // keys alone. The other two wipe the preferences completely, including keys that the store
        // did not write.
        const bool kept = type == SaveType::PersistentDataPath;
        EXPECT_EQ(PlayerPrefs::HasKey(SaveManager::SAVE_KEY), kept);
        EXPECT_EQ(PlayerPrefs::HasKey("isGdrpAnswered"), kept);
        EXPECT_EQ(PlayerPrefs::HasKey("SaveData.corrupt-1"), kept);
    }
}

TEST_F(SaveManagerTest, ClearOnAwakeStartsFresh) {
    PlayerPrefs::SetString(SaveManager::SAVE_KEY, kWalletDocument);
    engine::GameObject* go = engine::GameObject::Create("SaveManager");
    {
        engine::Scene::BuildScope scope(engine->GetScene());
        // The switch has to be set before the scope ends, because the store reads it while waking,
        // before it would load the document.
        go->AddComponent<SaveManager>()->clearOnAwake = true;
    }
    Wallet* wallet = CreateSaveable<Wallet>();
    EXPECT_EQ(wallet->firstLoads, 1);
    EXPECT_FALSE(PlayerPrefs::HasKey(SaveManager::SAVE_KEY));
}

TEST_F(SaveManagerTest, PersistentDataPathStoresNothingAndEveryStartIsFirst) {
    SaveManager* store = CreateStore(SaveType::PersistentDataPath);
    Wallet* wallet = CreateSaveable<Wallet>();
    wallet->visits = 8;
    std::string raised = "unset";
    SaveManager::OnSave.Add([&](const std::string& text) { raised = text; });
    store->Save();
    // The event is still raised, but with an empty text. The start value "unset" tells that apart
    // from no event at all.
    EXPECT_EQ(raised, "");
    EXPECT_FALSE(PlayerPrefs::HasKey(SaveManager::SAVE_KEY));
    EXPECT_EQ(store->AllData().size(), 1u) << "kept in memory for the run";

    // The map lives in the store object, so a new store starts empty and the saveable hears of a
    // first start again.
    engine->GetScene().Clear();
    CreateStore(SaveType::PersistentDataPath);
    EXPECT_EQ(CreateSaveable<Wallet>()->firstLoads, 1);
}

TEST_F(SaveManagerTest, LogsNameTheBackend) {
    struct Case {
        SaveType type;
        std::string loaded;
    };
    const Case cases[] = {
        {SaveType::Preferences, "[SaveManager]::Finished loading from PlayerPrefs"},
        {SaveType::SPrefs, "[SaveManager]::Finished loading from SPrefs"},
        {SaveType::PersistentDataPath, "[SaveManager]::Finished loading from " +
                                           engine::Application::persistentDataPath() + "/SaveData.dat"},
    };
    for (const Case& c : cases) {
        engine->GetScene().Clear();
        engine::LogCapture capture;
        engine::GameObject* go = engine::GameObject::Create("SaveManager");
        SaveManager* store = nullptr;
        {
            engine::Scene::BuildScope scope(engine->GetScene());
            store = go->AddComponent<SaveManager>();
            // Set inside the scope, because the loading message is logged while the store wakes.
            // The capture exists even earlier for the same reason.
            store->saveType = c.type;
            store->isDebugging = true;
        }
        store->Save();
        EXPECT_TRUE(capture.Contains(LogLevel::Info, c.loaded)) << c.loaded;
        EXPECT_TRUE(capture.Contains(LogLevel::Info, "SaveManager :: Save()"));
        // The encrypted back-end logs this line too, since its cipher text also ends up in
        // PlayerPrefs.
        EXPECT_EQ(capture.Contains(LogLevel::Info, "[SaveManager]::Data saved to PlayerPrefs"),
                  c.type != SaveType::PersistentDataPath);
    }
}

TEST_F(SaveManagerTest, OnLoadCarriesTheMap) {
    PlayerPrefs::SetString(SaveManager::SAVE_KEY, kWalletDocument);
    std::optional<SaveManager::SaveData> heard;
    // The handler must be added before the store exists, as the event is raised while the store
    // wakes. The optional tells "not raised" from "raised with an empty map".
    SaveManager::OnLoad.Add([&](const SaveManager::SaveData& map) { heard.emplace(map); });
    CreateStore();
    ASSERT_TRUE(heard.has_value());
    ASSERT_EQ(heard->size(), 1u);
    EXPECT_EQ(heard->begin()->first, "Wallet");
    // Reading the outer document removes one level of escaping, so the map holds each entry as
    // plain JSON text.
    EXPECT_EQ(heard->begin()->second, R"({"currency":12.5,"owner":"ana","visits":3})");
}

TEST_F(SaveManagerTest, SaveTestingButtonsUseTheStore) {
    CreateStore();
    CreateSaveable<Wallet>()->visits = 2;
    // The buttons are not handed a store; CallSave has to find it by itself.
    auto* buttons = engine::GameObject::Create("Buttons")->AddComponent<SaveTesting>();
    buttons->CallSave();
    EXPECT_TRUE(PlayerPrefs::HasKey(SaveManager::SAVE_KEY));
}

TEST_F(SaveManagerTest, SaveableSingletonRegistersOnlyItsInstance) {
    SaveManager* store = CreateStore();
    Vault* first = CreateSaveable<Vault>("First");
    Vault* second = CreateSaveable<Vault>("Second");
    // Runs a frame before the checks. From here on, second is not used through its pointer.
    Step();
    EXPECT_EQ(Vault::Instance(), first);
    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(first->firstLoads, 1);
    (void)second;
    // Two registered vaults would share the id "Vault" and stop the save below, so the second one
    // must stay out of the list.
    EXPECT_EQ(store->SaveBehaviours().size(), 1u);
    store->Save();
    EXPECT_EQ(Stored(), R"({"Vault":"{\"gold\":1}"})");
}

// Encrypted back-end.

TEST_F(SaveManagerTest, EncryptedBackendRoundTripsAndHidesTheDocument) {
    SaveManager* store = CreateStore(SaveType::SPrefs);
    Wallet* wallet = CreateSaveable<Wallet>();
    wallet->owner = "ana";
    store->Save();
    EXPECT_FALSE(PlayerPrefs::HasKey(SaveManager::SAVE_KEY));
    const std::string storedKey = SPrefs::StoredKey(SaveManager::SAVE_KEY);
    // The same digest as in the cipher's known answers: SHA-1 of the prefix followed by
    // "SaveData".
    EXPECT_EQ(storedKey, "39611ec98e49560564ad3abdfe4fd74b4faef23b");
    EXPECT_EQ(PlayerPrefs::GetString(storedKey).find("ana"), std::string::npos);

    engine->GetScene().Clear();
    CreateStore(SaveType::SPrefs);
    Wallet* next = CreateSaveable<Wallet>();
    EXPECT_EQ(next->loadCompletes, 1);
    EXPECT_EQ(next->owner, "ana");
}

TEST_F(SaveManagerTest, EncryptedDocumentThatDoesNotDecryptIsKeptAside) {
    SaveManager* store = CreateStore(SaveType::SPrefs);
    CreateSaveable<Wallet>()->owner = "ana";
    store->Save();
    // Read past the decryption, directly under the hashed key, to have the stored text for an
    // exact comparison later.
    const std::string cipherText = PlayerPrefs::GetString(SPrefs::StoredKey(SaveManager::SAVE_KEY));

    // Another build with another key reads the same preferences.
    engine->GetScene().Clear();
    SPrefsSettings other = savetest::TestSettings();
    // Just the key changes. With the same prefix the document is still found under its hashed
    // name, but it does not decrypt.
    other.key = "0therk3y0therk3y0therk3y0therk3y";
    SPrefsSettings::Set(other);
    engine::LogCapture capture;
    SaveManager* next = CreateStore(SaveType::SPrefs);
    Wallet* wallet = CreateSaveable<Wallet>();
    EXPECT_EQ(wallet->firstLoads, 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "cannot be decrypted"));
    ASSERT_FALSE(next->LastCorruptKey().empty());
    // The copy must be the cipher text as it was. Encrypting it again with the current key would
    // put it out of reach of the key that can read it.
    EXPECT_EQ(PlayerPrefs::GetString(SPrefs::StoredKey(next->LastCorruptKey())), cipherText)
        << "the stored cipher text is kept unchanged";

    SPrefsSettings::Set(savetest::TestSettings());
    EXPECT_NE(SPrefs::GetString(next->LastCorruptKey()).find("ana"), std::string::npos)
        << "the build with the right key can still read the copy";
}

TEST_F(SaveManagerTest, EncryptedBackendWithoutSettingsWritesAndReadsNothing) {
    SPrefsSettings::Set(std::nullopt);
    engine::LogCapture capture;
    SaveManager* store = CreateStore(SaveType::SPrefs);
    Wallet* wallet = CreateSaveable<Wallet>();
    EXPECT_EQ(wallet->firstLoads, 1);
    store->Save();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "encrypted preferences are not configured"));
    EXPECT_FALSE(PlayerPrefs::HasKey(SaveManager::SAVE_KEY));
    // The name the document would have with the test settings. Checking both names shows that the
    // store does not fall back to writing plain text either.
    EXPECT_FALSE(PlayerPrefs::HasKey("39611ec98e49560564ad3abdfe4fd74b4faef23b"));
}

} // namespace

namespace {

TEST_F(SaveManagerTest, AutomaticSavesComeEveryThirtySecondsOnlyWhileTheStateChanged) {
    SaveManager* store = CreateStore();
    Wallet* wallet = CreateSaveable<Wallet>();
    int saves = 0;
    int stamps = 0;
    SaveManager::OnSave.Add([&](const std::string&) { ++saves; });
    const auto stamp = SaveManager::OnBeforeAutoSave.Add([&] { ++stamps; });
    // Frame time is the clock: each step is a quarter second.
    const auto advance = [&](float seconds) { Step(static_cast<int>(seconds * 4.0f + 0.5f), 0.25f); };

    // 29.5 seconds make 118 steps of a quarter second; the added 0.5 rounds the product before it
    // is cut to an int. One more second then crosses the thirty-second mark.
    advance(29.5f);
    EXPECT_EQ(saves, 0) << "not before thirty seconds";
    advance(1.0f);
    EXPECT_EQ(saves, 1) << "the state differs from the empty store";
    EXPECT_NE(Stored().find("\"visits\\\":0"), std::string::npos) << Stored();
    advance(30.0f);
    EXPECT_EQ(saves, 1) << "nothing changed, nothing written";

    wallet->visits = 7;
    advance(30.0f);
    EXPECT_EQ(saves, 2);
    EXPECT_NE(Stored().find("\"visits\\\":7"), std::string::npos) << Stored();

    // Any other save restarts the interval.
    advance(10.0f);
    // About 100.5 seconds have passed here. On the old rhythm the next automatic save would come
    // at 120, within the 25 seconds below. Restarted, it is due at about 130.5, which the further
    // 6 seconds reach.
    store->Save();
    EXPECT_EQ(saves, 3);
    wallet->visits = 8;
    advance(25.0f);
    EXPECT_EQ(saves, 3);
    advance(6.0f);
    EXPECT_EQ(saves, 4);
    // Four saves less the explicit one: the automatic ones came near 30, 90 and 130.5 seconds. The
    // check near 60 found no change and announced nothing.
    EXPECT_EQ(stamps, 3) << "every automatic save is announced first, the explicit one is not";

    // Zero turns automatic saving off. The 90 seconds would otherwise cover three intervals with a
    // changed wallet.
    store->autoSaveSeconds = 0.0f;
    wallet->visits = 9;
    advance(90.0f);
    EXPECT_EQ(saves, 4) << "switched off";
    // The handler refers to a local counter and the event is static, so it must go before the test
    // returns.
    SaveManager::OnBeforeAutoSave.Remove(stamp);
}

TEST_F(SaveManagerTest, AFailedSaveIsCountedAndToldToThePlayerOncePerRunOfFailures) {
    auto memory = std::make_unique<engine::MemoryPrefsStore>();
    // Ownership moves to PlayerPrefs on the next line. This pointer stays usable for switching
    // failures on and off as long as that store remains installed.
    engine::MemoryPrefsStore* prefs = memory.get();
    PlayerPrefs::SetStore(std::move(memory));
    SaveManager* store = CreateStore();
    CreateSaveable<Wallet>();
    std::vector<std::string> notices;
    const auto token = Kestrion::Utils::PlayerNotice::OnNotice.Add([&](const std::string& text) { notices.push_back(text); });
    // The count is static and runs on through the whole process, so just the difference is
    // checked.
    const int before = SaveManager::FailedSaveCount();

    engine::LogCapture capture;
    // A text makes the following saves fail with that reason; an empty one, further down, lets
    // them succeed again.
    prefs->FailSaves("database or disk is full");
    store->Save();
    store->Save();
    EXPECT_FALSE(store->LastSaveSucceeded());
    EXPECT_EQ(SaveManager::FailedSaveCount(), before + 2);
    // Two failures in a row count twice but give one notice, so a full disk does not pester the
    // player at every save.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("database or disk is full"), std::string::npos) << notices[0];
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "The game could not be saved: database or disk is full"));
    // The store still fails here, so true means that a save was attempted, not that it succeeded.
    // After a successful save the same call returns false.
    EXPECT_TRUE(store->SaveIfChanged()) << "an unwritten state is retried even when it did not change";

    prefs->FailSaves("");
    store->Save();
    EXPECT_TRUE(store->LastSaveSucceeded());
    EXPECT_FALSE(store->SaveIfChanged());
    // The success in between ended the first run of failures, so this one is told again and brings
    // the notices to two.
    prefs->FailSaves("read-only file system");
    store->Save();
    EXPECT_EQ(notices.size(), 2u) << "a new run of failures is told again";
    Kestrion::Utils::PlayerNotice::OnNotice.Remove(token);
}

} // namespace
