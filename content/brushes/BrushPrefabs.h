#pragma once
// The brush models the brush catalogue names as visual templates: small meshes at the shoe's real
// scale with a BrushVisual, the paint effect particles and a tip that shows the paint colour.
//
// Every model is built with its tip at the origin (where the brush paints) and the rest of it
// leaning up the screen and back toward the camera, so it never hides the spot being painted.
//
// Hierarchy of each template:
//   <name>                 BrushVisual
//    Model                 the meshes: Handle / Ferrule / Tip (brushes), Body / Nozzle / Cap (spray),
//                          Knob / Block / Pad (stamp); the named tip node wears the paint colour
//    PaintFX               ParticleSystem (the root of the effects), with one child system

#include <array>
#include <string_view>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Vantorra::Content {

class BrushPrefabs {
public:
    /// Template names, as the brush catalogue's visualPrefab fields spell them.
    static constexpr std::string_view RoundPrefab = "prefabs/brushes/Brush_Round";
    static constexpr std::string_view FlatPrefab = "prefabs/brushes/Brush_Flat";
    static constexpr std::string_view SprayPrefab = "prefabs/brushes/Brush_Spray";
    static constexpr std::string_view StampPrefab = "prefabs/brushes/Brush_Stamp";
    static constexpr std::array<std::string_view, 4> PrefabNames = {RoundPrefab, FlatPrefab, SprayPrefab,
                                                                    StampPrefab};

    /// Node holding the meshes, and the node of the effects' root system.
    static constexpr std::string_view ModelNode = "Model";
    static constexpr std::string_view PaintFXNode = "PaintFX";

    /// Builders, one per template; each returns the root (named after the template's last path part)
    /// under `parent` (may be null). Run inside the caller's build scope when instantiated.
    static engine::GameObject* BuildRound(engine::Transform* parent);
    static engine::GameObject* BuildFlat(engine::Transform* parent);
    static engine::GameObject* BuildSpray(engine::Transform* parent);
    static engine::GameObject* BuildStamp(engine::Transform* parent);

    /// Registers the four builders under their template names (idempotent); the scene builder calls
    /// it at start, before any brush is configured.
    static void Register();
};

} // namespace Vantorra::Content
