/*
 * Checks what a material stores and when a renderer shares one or takes a copy. Shaders known to
 * the engine come with declared properties and defaults, while for another shader name a property
 * appears once it is written. The sharing test follows one material through two renderers: the
 * first call to material() swaps in a private copy, and later calls return that copy. The last
 * test derives renderer bounds from the mesh and the transform.
 */
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

using namespace engine;

using MaterialTest = testsupport::SceneFixture;

TEST_F(MaterialTest, KnownShadersDeclareTheirProperties) {
    Material standard("Standard");
    EXPECT_TRUE(standard.HasProperty("_Color"));
    EXPECT_TRUE(standard.HasProperty("_MetallicGlossMap"));
    EXPECT_TRUE(standard.HasProperty("_Normal"));
    EXPECT_EQ(standard.color(), Color::white());
    EXPECT_FLOAT_EQ(standard.GetFloat("_Glossiness"), 0.5f);
    // This property belongs to the gradient sky shader below, so each known shader must keep its
    // own list.
    EXPECT_FALSE(standard.HasProperty("_Color1"));

    Material sky("Skybox/Gradient");
    EXPECT_TRUE(sky.HasProperty("_Color1"));
    sky.SetColor("_Color2", Color::red());
    EXPECT_EQ(sky.GetColor("_Color2"), Color::red());
    EXPECT_EQ(sky.renderQueue(), static_cast<int>(RenderQueue::Background));

    Material custom("Custom/Thing");
    EXPECT_FALSE(custom.HasProperty("_Tint"));
    custom.SetVector("_Tint", Vector4(1, 2, 3, 4));
    EXPECT_TRUE(custom.HasProperty("_Tint"));
    EXPECT_EQ(custom.GetVector("_Tint"), Vector4(1, 2, 3, 4));
    // Reading a colour that was never set gives clear instead of failing.
    EXPECT_EQ(custom.GetColor("_Missing"), Color::clear());
}

TEST_F(MaterialTest, CopyIsIndependent) {
    Material original("Standard");
    original.SetColor("_EmissionColor", Color::blue());
    original.EnableKeyword("_EMISSION");
    // Both property values and enabled keywords are carried over; the later write to the copy must
    // not reach the original.
    Material copy(original);
    copy.SetColor("_EmissionColor", Color::green());
    EXPECT_EQ(original.GetColor("_EmissionColor"), Color::blue());
    EXPECT_TRUE(copy.IsKeywordEnabled("_EMISSION"));
}

TEST_F(MaterialTest, RendererMakesItsOwnInstanceOnFirstAccessOnly) {
    auto shared = std::make_shared<Material>("Standard");
    shared->name = "Body";
    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    EXPECT_EQ(a->sharedMaterial(), shared); // reading the shared one copies nothing
    auto instance = a->material();
    EXPECT_NE(instance, shared);
    EXPECT_EQ(instance->name, "Body (Instance)");
    EXPECT_EQ(a->material(), instance); // the same instance from then on
    // The copy takes the shared slot as well, so this renderer no longer refers to the original.
    // The other renderer still does, and the red set below must not show there.
    EXPECT_EQ(a->sharedMaterial(), instance);

    instance->SetColor(Color::red());
    EXPECT_EQ(shared->color(), Color::white());
    EXPECT_EQ(b->sharedMaterial(), shared);

    // A material assigned as the renderer's own is used as is.
    auto own = std::make_shared<Material>("Unlit");
    b->SetMaterial(own);
    EXPECT_EQ(b->material(), own);
    // Assigning a shared material again means the next material() copies again.
    b->SetSharedMaterial(shared);
    EXPECT_NE(b->material(), shared);
}

TEST_F(MaterialTest, RendererBoundsFollowTheTransform) {
    GameObject* go = GameObject::Create("Box");
    auto mesh = std::make_shared<Mesh>();
    // Two opposite corners are enough for bounds: centre 0 and extents (1, 1, 1). No triangles are
    // needed.
    mesh->SetVertices({{-1, -1, -1}, {1, 1, 1}});
    mesh->RecalculateBounds();
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto* renderer = go->AddComponent<MeshRenderer>();
    go->transform()->SetPosition(Vector3(10, 0, 0));
    go->transform()->SetLocalScale(Vector3(2, 1, 1));
    // Scale doubles the x extent from 1 to 2 and the position moves the centre to x = 10.
    const Bounds b = renderer->bounds();
    EXPECT_EQ(b.center, Vector3(10, 0, 0));
    EXPECT_EQ(b.extents, Vector3(2, 1, 1));

    auto* skinned = GameObject::Create("Skinned")->AddComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(skinned->drawnMesh(), nullptr);
    skinned->SetSharedMesh(mesh);
    // The very mesh that was assigned is drawn, with no copy made.
    EXPECT_EQ(skinned->drawnMesh(), mesh);
}
