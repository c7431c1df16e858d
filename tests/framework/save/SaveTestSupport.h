#pragma once
// Shared set-up of the save tests: fresh in-memory preferences, a pinned time zone and clock, the
// test cipher settings, and a clean store for every test.

#include "engine/core/Clock.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/Save/SPrefsSettings.h"
#include "framework/Save/SaveManager.h"
#include "tests/support/SceneFixture.h"

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

namespace savetest {

/// Test-only cipher settings; the game reads its own from the environment or settings.json.
inline SPrefsSettings TestSettings() {
    SPrefsSettings settings;
    settings.prefix = "T3stPr3f";
    settings.key = "k3y0fth3s4v3st0r3f0rt3st1ng0nly0";
    return settings;
}

class SaveFixture : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("TZ")) savedZone = old;
        UseZone("CET-1CEST,M3.5.0,M10.5.0/3");
        engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPrefsStore>());
        SPrefsSettings::Set(TestSettings());
        SceneFixture::SetUp();
    }
    void TearDown() override {
        SceneFixture::TearDown();
        SaveManager::OnSave.Clear();
        SaveManager::OnLoad.Clear();
        SaveManager::OnBeforeLeavingSave.Clear();
        SaveManager::OnBeforeAutoSave.Clear();
        SPrefsSettings::Reset();
        engine::PlayerPrefs::SetStore(nullptr);
        if (savedZone) {
            setenv("TZ", savedZone->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    static void UseZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

    /// A store on its own object, configured before it wakes.
    SaveManager* CreateStore(SaveType type = SaveType::Preferences) {
        engine::GameObject* go = engine::GameObject::Create("SaveManager");
        SaveManager* store = nullptr;
        {
            engine::Scene::BuildScope scope(engine->GetScene());
            store = go->AddComponent<SaveManager>();
            store->saveType = type;
        }
        return store;
    }
    /// Destroys the store's object now, so the next CreateStore makes a fresh instance.
    static void DestroyStore() {
        if (SaveManager* store = SaveManager::Instance())
            engine::Object::DestroyImmediate(store->gameObject());
    }

    /// A saveable on its own object.
    template <typename T> T* CreateSaveable(const std::string& name = "Saveable") {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }

    static std::string Stored() { return engine::PlayerPrefs::GetString(SaveManager::SAVE_KEY); }

private:
    std::optional<std::string> savedZone;
};

} // namespace savetest
