#pragma once
// A scene with a content manager over a private assets folder that each test fills with only the
// catalogue files it needs; the real assets folder is restored afterwards.

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/state/ABTestingManager.h"
#include "game/state/CatalogueHooks.h"
#include "game/state/ContentManager.h"
#include "tests/support/SceneFixture.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace statetest {

class CatalogueFixture : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        realAssets = engine::Resources::AssetsRoot();
        static int counter = 0;
        folder = std::filesystem::temp_directory_path() /
                 ("catalogue-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(folder / "Content");
        engine::Resources::SetAssetsRoot(folder.string());
    }
    void TearDown() override {
        engine::Random::SetSource(nullptr);
        Vantorra::Data::CatalogueHooks::Reset();
        SceneFixture::TearDown();
        engine::Resources::SetAssetsRoot(realAssets);
        std::filesystem::remove_all(folder);
    }

    /// Writes "Content/<name>.json" with `text`.
    void WriteContent(const std::string& name, const std::string& text) {
        std::ofstream(folder / "Content" / (name + ".json")) << text;
    }
    /// Uses the shipped catalogue instead of the private folder.
    void UseShippedCatalogue() { engine::Resources::SetAssetsRoot(realAssets); }

    Vantorra::Data::ContentManager* CreateManager() {
        return engine::GameObject::Create("ContentManager")->AddComponent<Vantorra::Data::ContentManager>();
    }
    /// An A/B component that reports itself initialised with the given flags.
    Vantorra::Analytics::ABTestingManager* CreateInitializedAB(bool subsRework, bool linearProgression) {
        auto* ab = engine::GameObject::Create("AB")->AddComponent<Vantorra::Analytics::ABTestingManager>();
        ab->SetSubsRework(subsRework);
        ab->SetLinearProgression(linearProgression);
        ab->SetInitialized(true);
        return ab;
    }

    std::string realAssets;
    std::filesystem::path folder;
};

} // namespace statetest
