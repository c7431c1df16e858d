#pragma once
// The store decorations a player buys for the level's surroundings: the environment manager's object
// with its anchors, the six decoration templates the catalogue names ("prefabs/environment/Env_*")
// and their appear effect. Every template is built from the parametric mesh builders with plain
// materials and stands at one anchor around the shoe: in the band the game camera sees above the
// shoe between the level's top buttons and its trays, or on the floor under it.
//
// A template's root sits at the manager's origin (EnvironmentUpgrade.Load resets it there); its
// model is a child placed at the anchor, so the anchors live in one table here.

#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace Vantorra::Game {
class EnvironmentManager;
}

namespace Vantorra::Content {

class EnvironmentDecorations {
public:
    /// Object name of the manager and of its anchors' parent.
    static constexpr const char* ManagerName = "EnvironmentManager";
    static constexpr const char* AnchorsName = "EnvironmentAnchors";
    /// Child name of a template's model (placed at its anchor).
    static constexpr const char* ModelName = "Model";
    /// The appear effect's prefab (spawned from the effects pool).
    static constexpr const char* AppearEffectPrefab = "prefabs/fx/EnvironmentAppear";

    /// One anchor: its name and world position relative to the manager (the game camera at the
    /// origin looks along +z at the shoe standing at z 0.95).
    struct Anchor {
        std::string name;
        engine::Vector3 position;
    };
    static const std::vector<Anchor>& Anchors();
    /// The anchor named `name`; the origin for an unknown name.
    static engine::Vector3 AnchorPosition(const std::string& name);

    /// Prefab name of each decoration, paired with the anchor it stands at.
    struct Template {
        std::string prefab;
        std::string anchor;
    };
    static const std::vector<Template>& Templates();

    /// Registers the six templates and the appear effect (again when already registered).
    static void Register();
    /// Builds the manager's object under `parent` (the level) with its anchors; registers first.
    static Game::EnvironmentManager* Build(engine::Transform* parent);
};

} // namespace Vantorra::Content
