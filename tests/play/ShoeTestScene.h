/*
 * Supplies the fixture that the shoe tests build on, with helpers that spawn a shoe, paint its
 * sections straight into the atlas and refresh their colour counters. SetUp fills `content` and
 * `palette`, so a derived SetUp has to call this one before using either. ColourFn passes the
 * palette to LoadForPainting, PaintIslands then writes the shared atlas, and ReadBackAll makes the
 * counters read it.
 */
#pragma once
// A scene with the catalogue loaded, a palette object per catalogue colour and the shoe templates
// registered, for tests of the paintable shoe.

#include "content/shoes/ShoePrefabs.h"
#include "game/play/Shoe.h"
#include "game/play/ShoeSection.h"
#include "game/state/ContentManager.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/GameAssets.h"

#include "engine/core/Prefabs.h"
#include "engine/paint/ColourCounter.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/paint/PaletteColour.h"
#include "engine/render/RenderTexture.h"

#include <map>
#include <string>

namespace shoetests {

class ShoeScene : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with
        // `content` still null.
        ASSERT_TRUE(testsupport::GameAssetsFound());
        engine::GameObject* manager = engine::GameObject::Create("ContentManager");
        content = manager->AddComponent<Vantorra::Data::ContentManager>();
        for (const auto& colour : content->ColorLibrary()->Content()) {
            engine::GameObject* object = engine::GameObject::Create(colour->Id());
            palette[colour->Id()] = object->AddComponent<engine::PaletteColour>(colour->Color());
        }
        Vantorra::Content::ShoePrefabs::RegisterAll();
    }

    /// Maps a colour id to its palette object, as the section selector's palette does.
    Vantorra::Game::Shoe::GetColourFn ColourFn() {
        // The function captures the fixture and must not outlive it. An unknown id gives null, and
        // using find keeps the lookup from adding an entry to the map.
        return [this](const std::string& id) -> engine::PaletteColour* {
            auto found = palette.find(id);
            return found == palette.end() ? nullptr : found->second;
        };
    }

    // Gives null when the prefab cannot be instantiated or its root carries no Shoe.
    Vantorra::Game::Shoe* SpawnShoe(const std::string& modelId = "Shoe_Runner") {
        engine::GameObject* root =
            engine::Prefabs::Instantiate(Vantorra::Content::ShoePrefabs::PaintingPrefabName(modelId));
        return root ? root->GetComponent<Vantorra::Game::Shoe>() : nullptr;
    }

    /// Paints every section's island of the shared albedo in `colourOf(section)`.
    template <typename ColourOf>
    void PaintIslands(Vantorra::Game::Shoe* shoe, const std::string& modelId, ColourOf colourOf) {
        // The id must be the one the shoe was spawned with, or the rectangles belong to another
        // model's layout.
        const auto& geometry = Vantorra::Content::ShoePrefabs::Geometry(modelId);
        engine::RenderTexture& atlas = *shoe->sharedRenderTexture();
        std::vector<engine::Color32>& pixels = atlas.Pixels();
        for (const auto& section : geometry.sections) {
            const engine::Color32 c = engine::Color32(colourOf(section));
            // The far edges are exclusive: x = 10 with width 5 fills columns 10 to 14.
            const engine::Rect& r = section.islandTexels;
            for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
                for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
                    pixels[static_cast<std::size_t>(y) * atlas.width() + x] = c;
        }
        // The pixels were written through a plain reference, so the texture has to be told of the
        // change, once, after the last island.
        atlas.MarkWritten();
    }

    static void ReadBackAll(Vantorra::Game::Shoe* shoe) {
        for (const auto& section : shoe->sections) section->counter()->ReadBack();
    }

    Vantorra::Data::ContentManager* content = nullptr;
    // The components belong to objects in the scene, so these pointers are good only while the
    // scene stands.
    std::map<std::string, engine::PaletteColour*> palette;
};

} // namespace shoetests
