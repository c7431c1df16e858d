/*
 * Checks that a spawn pool hands out prefab instances, takes them back and reuses them, and that
 * it copes with instances or the pool itself being destroyed. The fixture registers a small prefab
 * whose component counts the spawn and despawn messages, and fetches a pool by name. Tests then
 * spawn, despawn and step the scene, and compare the number of spawned instances with the number
 * the pool holds altogether, idle ones included.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// Counts the messages the pool sends to an instance. The counts live on the instance, so they
// carry over when it is reused.
struct SpawnCounter : Component {
    int spawned = 0;
    int despawned = 0;
    void Awake() override {
        RegisterMessage("OnSpawned", [this](const MessageArg&) { ++spawned; });
        RegisterMessage("OnDespawned", [this](const MessageArg&) { ++despawned; });
    }
};

class PoolTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Prefabs::Register("Test_Spark", [](Transform* parent) {
            GameObject* go = GameObject::Create("Spark", parent);
            // A scale other than 1 lets a test tell the prefab's own scale from a plain reset.
            go->transform()->SetLocalScale(Vector3(2, 2, 2));
            go->AddComponent<SpawnCounter>();
            return go;
        });
        // Indexing by name makes the pool if there is none yet; the test that destroys the pool
        // relies on the same behaviour.
        pool = &PoolManager::Pools["PFX"];
        holder = GameObject::Create("Eyelet");
    }
    void TearDown() override {
        // The registration is not tied to the scene, so it is removed by hand before the scene
        // goes.
        Prefabs::Unregister("Test_Spark");
        SceneFixture::TearDown();
    }

    SpawnPool* pool = nullptr;
    GameObject* holder = nullptr;
};

TEST_F(PoolTest, PoolsAreFoundByName) {
    EXPECT_EQ(&PoolManager::GetPool("PFX"), pool);
    EXPECT_TRUE(PoolManager::HasPool("PFX"));
    EXPECT_FALSE(PoolManager::HasPool("UI"));
    EXPECT_EQ(pool->gameObject()->GetName(), "Pool_PFX");
}

TEST_F(PoolTest, SpawnDespawnAndReuseTheSameInstance) {
    GameObject* a = pool->Spawn("Test_Spark", holder->transform());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform()->parent(), holder->transform());
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(pool->IsSpawned(a));
    // Spoils position and scale on purpose, so that the checks after the second spawn show they
    // are reset.
    a->transform()->SetLocalPosition(Vector3(5, 5, 5));
    a->transform()->SetLocalScale(Vector3(9, 9, 9));

    EXPECT_TRUE(pool->Despawn(a));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform()->parent(), pool->transform());
    EXPECT_FALSE(pool->IsSpawned(a));
    EXPECT_FALSE(pool->Despawn(a)); // already back

    GameObject* b = pool->Spawn("Test_Spark", holder->transform());
    EXPECT_EQ(b, a);
    EXPECT_EQ(b->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(b->transform()->localScale(), Vector3(2, 2, 2)); // the prefab's own scale
    auto* counter = b->GetComponent<SpawnCounter>();
    // Two spawns and one despawn on the same instance; a newly built one would show 1 and 0.
    EXPECT_EQ(counter->spawned, 2);
    EXPECT_EQ(counter->despawned, 1);
}

TEST_F(PoolTest, DespawnAllAndDelayedDespawn) {
    GameObject* a = pool->Spawn("Test_Spark");
    GameObject* b = pool->Spawn("Test_Spark");
    GameObject* c = pool->Spawn("Test_Spark");
    EXPECT_NE(a, b);
    EXPECT_EQ(pool->SpawnedCount(), 3);
    // The delayed call reports success at once although the instance stays spawned until the time
    // is up.
    EXPECT_TRUE(pool->Despawn(c, 0.5f));
    // 20 steps of 0.02 make 0.4 s, short of the 0.5 s delay; the 6 further steps below bring it to
    // 0.52 s.
    Step(20, 0.02f);
    EXPECT_TRUE(pool->IsSpawned(c));
    Step(6, 0.02f);
    EXPECT_FALSE(pool->IsSpawned(c));
    pool->DespawnAll();
    EXPECT_EQ(pool->SpawnedCount(), 0);
    EXPECT_EQ(pool->InstanceCount(), 3);
}

TEST_F(PoolTest, EntryDestroyedWithItsParentIsDropped) {
    GameObject* a = pool->Spawn("Test_Spark", holder->transform());
    pool->Despawn(a, 1.0f);
    // The instance is a child of the holder and is destroyed along with it, while its despawn is
    // still pending.
    Object::Destroy(holder);
    Step(1, 0.02f);
    EXPECT_EQ(pool->SpawnedCount(), 0);
    EXPECT_EQ(pool->InstanceCount(), 0);
    // 60 steps make 1.2 s, enough to pass the 1 s delay.
    Step(60, 0.02f); // the delayed despawn finds nothing
    GameObject* b = pool->Spawn("Test_Spark");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(pool->InstanceCount(), 1);
    pool->DespawnAll();
    EXPECT_FALSE(b->activeSelf());
}

TEST_F(PoolTest, PreloadAndOwnBuilders) {
    // The last argument asks for two instances up front, idle until spawned.
    pool->AddPrefab(
        "Ring", [](Transform* parent) { return GameObject::Create("Ring", parent); }, 2);
    EXPECT_EQ(pool->InstanceCount(), 2);
    EXPECT_EQ(pool->SpawnedCount(), 0);
    GameObject* ring = pool->Spawn("Ring", Vector3(1, 2, 3), Quaternion::identity());
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->transform()->position(), Vector3(1, 2, 3));
    // Still two, so the spawn used a preloaded instance and did not build a third.
    EXPECT_EQ(pool->InstanceCount(), 2);
}

TEST_F(PoolTest, UnknownPrefabAndForeignObjects) {
    LogCapture capture;
    EXPECT_EQ(pool->Spawn("Nope"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Nope"));
    EXPECT_FALSE(pool->Despawn(holder));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "not from this pool"));
    EXPECT_TRUE(holder->activeSelf());
}

TEST_F(PoolTest, DestroyedPoolIsMadeAgain) {
    // After the next step the fixture's pool pointer no longer refers to a live pool, so the rest
    // of the test goes through the name.
    Object::Destroy(pool->gameObject());
    Step(1, 0.02f);
    EXPECT_FALSE(PoolManager::HasPool("PFX"));
    SpawnPool& fresh = PoolManager::Pools["PFX"];
    EXPECT_NE(fresh.Spawn("Test_Spark"), nullptr);
}

} // namespace
