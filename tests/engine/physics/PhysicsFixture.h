#pragma once
// Scene fixture for physics tests: one frame is one physics step (0.02 s), plus builders for the
// usual bodies and a behaviour that records the events it gets.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/SceneFixture.h"

#include <string>
#include <vector>

namespace physicstest {

/// Records trigger and collision events as "enter:<other>", "exit:<other>", "hit:<other>".
class EventLog : public engine::Behaviour {
public:
    std::vector<std::string> events;
    std::vector<engine::Collision> collisions;
    void OnTriggerEnter(engine::Collider* other) override { events.push_back("enter:" + other->GetName()); }
    void OnTriggerExit(engine::Collider* other) override { events.push_back("exit:" + other->GetName()); }
    void OnCollisionEnter(const engine::Collision& collision) override {
        events.push_back("hit:" + collision.collider->GetName());
        collisions.push_back(collision);
    }
};

class PhysicsFixture : public testsupport::SceneFixture {
protected:
    static constexpr float StepTime = 0.02f;

    void Steps(int count) { Step(count, StepTime); }

    engine::GameObject* Box(const std::string& name, const engine::Vector3& position,
                            const engine::Vector3& size = engine::Vector3::one(),
                            engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        go->transform()->SetPosition(position);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        return go;
    }

    engine::GameObject* Floor() {
        return Box("Floor", engine::Vector3(0, -0.5f, 0), engine::Vector3(20, 1, 20));
    }
};

} // namespace physicstest
