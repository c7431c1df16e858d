#pragma once
// The shoe templates: for every shoe model a painting template (a Shoe with its sections, render
// meshes, colliders, laces and eyelets) and a display template (the same model, only shown), each
// registered under the prefab name the catalogue's records use.

#include "content/shoes/ShoeGeometry.h"
#include "game/play/LaceStyle.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Vantorra::Content {

class ShoePrefabs {
public:
    /// Folder part of every shoe prefab name.
    static inline const std::string PrefabFolder = "prefabs/shoes/";
    /// Appended to a model's painting prefab name for its display prefab.
    static inline const std::string ShopSuffix = "_Shop";
    /// The catalogue's debug level; it is built from this model.
    static inline const std::string DebugModelId = "Shoe_Debug";
    static inline const std::string DebugSourceModelId = "Shoe_Runner";
    /// Layer index given the name "Shoe" when no layer carries it yet.
    static constexpr int DefaultShoeLayer = 8;

    /// Child names inside a template.
    static inline const std::string PivotName = "Pivot";
    static inline const std::string SectionContainerName = "PaintLODContainer";
    static inline const std::string RenderMeshContainerName = "RenderMeshContainer";
    static inline const std::string ColliderContainerName = "LPContainer";
    static inline const std::string LacesName = "Laces";
    static inline const std::string BowsName = "Bows";
    static inline const std::string EyeletsName = "Eyelets";
    static inline const std::string LeftEyeletsName = "Left";
    static inline const std::string RightEyeletsName = "Right";

    /// Animator controllers (assets/animators/<name>.json).
    static inline const std::string ShoeController = "Shoe";
    static inline const std::string RenderMeshController = "ShoeRenderMesh";
    static inline const std::string DisplayShoeController = "DisplayShoe";
    static inline const std::string LacesController = "Laces";

    /// Every model with a description under assets/shoes, then the debug model.
    static const std::vector<std::string>& ModelIds();
    /// "prefabs/shoes/<modelId>" and "prefabs/shoes/<modelId>_Shop".
    static std::string PaintingPrefabName(const std::string& modelId);
    static std::string DisplayPrefabName(const std::string& modelId);

    /// Registers both templates of every model (again replaces them) and names the "Shoe" layer
    /// when no layer has that name. Geometry is built on a template's first use and shared after.
    static void RegisterAll();

    /// A painting shoe of the model under `parent`, its centre at ShoeGeometryBuilder::DefaultCentre
    /// (local to the parent). Throws ShoeAssetError for an unknown or broken model.
    static engine::GameObject* BuildPaintingShoe(const std::string& modelId, engine::Transform* parent);
    /// A display shoe of the model, placed like the painting one.
    static engine::GameObject* BuildDisplayShoe(const std::string& modelId, engine::Transform* parent);

    /// The model's geometry (built once, then cached), around the origin.
    static const ShoeGeometry& Geometry(const std::string& modelId);
    /// The catalogue colour id of a colour named in a model file ("Navy" → "Colour_Navy").
    static std::string TargetColourId(const std::string& modelColour);
    /// Lacing order of a laced model (the default lace style for 4 eyelets per side).
    static Game::LaceStyle LaceStyleFor(const std::string& modelId);
};

} // namespace Vantorra::Content
