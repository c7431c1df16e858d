#pragma once
// The store's part of the scene: the shelves in level order (then the special shelves), each with its
// tap collider, pips, lock icon, sale label and effect anchor; the store manager on the store's root;
// the camera's pan bounds; anchors for the store decorations; and the idle-sales component, which sits
// outside the store so sales go on while a level is played.
//
// The shelf count follows the shipped level libraries (every variant), so each variant's levels find
// a shelf. Call inside a scene build scope (GameScene::Build does).

#include "engine/math/Vector3.h"

#include <string>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Vantorra::Game {
class DisplayShoe;
class SalesManager;
class StoreManager;
} // namespace Vantorra::Game

namespace Vantorra::Content {

/// Where and how many shelves the store gets.
struct StoreLayout {
    /// Shelves of normal levels, then special shelves after them.
    int normalShelves = 6;
    int specialShelves = 1;
    /// Pips per shelf (design slots of a level).
    int designSlots = 4;
    /// World position of the first shelf's shoe and the step to the next shelf (metres).
    engine::Vector3 firstShelf{0.0f, -0.02f, 0.95f};
    float shelfSpacing = 0.45f;
    /// Store camera height and depth while panning (its x runs between the bounds).
    float cameraHeight = 0.03f;
    float cameraDepth = -0.4f;
    /// The floor's height below the shelf shoe's position, and the display cabinet's height that
    /// fills the space between the floor and the plinth (metres).
    static constexpr float FloorBelowShoe = -0.34f;
    static constexpr float CabinetHeight = 0.245f;
};

/// What the game scene wires to the other managers.
struct StoreScene {
    Game::StoreManager* storeManager = nullptr;
    Game::SalesManager* salesManager = nullptr;
    /// Camera poses at the first and last shelf: the pan's low and high end.
    engine::Transform* leftBound = nullptr;
    engine::Transform* rightBound = nullptr;
};

class StoreSceneBuilder {
public:
    /// Child names inside the store root.
    static inline const std::string ShelvesName = "Shelves";
    static inline const std::string SpecialShelvesName = "SpecialShelves";
    static inline const std::string BoundsLeftName = "PanBoundLeft";
    static inline const std::string BoundsRightName = "PanBoundRight";
    static inline const std::string EnvironmentAnchorsName = "EnvironmentAnchors";
    /// Child names inside a shelf.
    static inline const std::string PipsName = "Pips";
    static inline const std::string LockName = "Lock";
    static inline const std::string SaleValueName = "SaleValue";
    static inline const std::string UnlockFxName = "UnlockFx";
    /// Object name of the idle-sales component.
    static inline const std::string SalesManagerName = "SalesManager";
    /// Prefab of a shelf's unlock effect.
    static inline const std::string UnlockPfxPrefab = "prefabs/fx/ShelfUnlock";
    /// Animator controller of a shelf (assets/animators/ShoeShelf.json).
    static inline const std::string ShelfController = "ShoeShelf";

    /// Shelf counts and pips from the shipped level libraries; the defaults where none can be read.
    static StoreLayout LayoutFromCatalogue();
    /// Builds the store under `storeRoot` (its StoreManager goes on that object) and the sales
    /// component as a root object of its own. Registers the display shoes and the unlock effect.
    static StoreScene Build(engine::GameObject* storeRoot, const StoreLayout& layout);
    static StoreScene Build(engine::GameObject* storeRoot) { return Build(storeRoot, LayoutFromCatalogue()); }

    /// Registers every shoe model's display and painting templates again with a DisplayShoe on them
    /// (the shelves and screens show designs on the first, boxing on the second). Registers the shoe
    /// templates first when none exist.
    static void RegisterDisplayShoes();
    /// Puts a DisplayShoe on a built display template: body renderers from its render meshes, laces
    /// and bows as lace renderers, the laces' animator. Call inside the template's build scope.
    static Game::DisplayShoe* AttachDisplayShoe(engine::GameObject* displayRoot);
    /// Registers the shelf unlock effect.
    static void RegisterUnlockEffect();
};

} // namespace Vantorra::Content
