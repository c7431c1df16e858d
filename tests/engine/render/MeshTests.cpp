/*
 * Checks how a mesh stores triangles and derives normals and bounds from them, and how a mesh
 * filter shares or copies its mesh. Triangle data is validated when it is set, and a refused list
 * leaves the previous one in place.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(MeshTest, NormalsBoundsAndVersion) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    const auto before = mesh.Version();
    mesh.SetTriangles({0, 1, 2, 0, 2, 3});
    // The version has to grow with a change of triangles alone, so that a holder of an older
    // number can notice it.
    EXPECT_GT(mesh.Version(), before);
    mesh.RecalculateNormals();
    // Clockwise seen from -z: the front faces the viewer at -z.
    for (const Vector3& n : mesh.normals())
        EXPECT_EQ(n, Vector3(0, 0, -1));
    // Bounds are right here without a call to RecalculateBounds. The unit square is flat, so its z
    // size is 0.
    EXPECT_EQ(mesh.bounds().center, Vector3(0.5f, 0.5f, 0));
    EXPECT_EQ(mesh.bounds().size(), Vector3(1, 1, 0));
}

TEST(MeshTest, BadTrianglesAreRefused) {
    LogCapture capture;
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    mesh.SetTriangles({0, 1, 2});
    // Index 3 is past the last of three vertices, and the next list has two indices, not a whole
    // triangle. Each logs one error.
    mesh.SetTriangles({0, 1, 3});
    mesh.SetTriangles({0, 1});
    EXPECT_EQ(mesh.GetTriangles(0), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
}

TEST(MeshTest, SubmeshesConcatenate) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    mesh.SetSubMeshCount(2);
    mesh.SetTriangles({0, 1, 2}, 0);
    // Indices refer to the vertex list both submeshes share, so joining them adds no offset.
    mesh.SetTriangles({0, 2, 3}, 1);
    EXPECT_EQ(mesh.subMeshCount(), 2);
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_TRUE(mesh.GetTriangles(5).empty());
}

using MeshFilterTest = testsupport::SceneFixture;

TEST_F(MeshFilterTest, MeshAccessCopiesOnce) {
    auto shared = std::make_shared<Mesh>();
    auto* filter = GameObject::Create("F")->AddComponent<MeshFilter>();
    filter->SetSharedMesh(shared);
    auto own = filter->mesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(filter->mesh(), own);
    EXPECT_EQ(filter->sharedMesh(), own);
}
