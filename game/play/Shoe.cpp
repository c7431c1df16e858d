/*
 * Takes one shoe through painting, lacing, sharing, boxing and despawning by setting animator
 * parameters and switching between two collider sets. Init caches the animator, rigidbody and
 * painting colliders, and runs from Awake or from an earlier LoadForPainting. LoadForPainting
 * gives the sections shared paint textures, which CR_SaveShoeTextures later copies to files. For
 * boxing the order is LoadForBoxing, ControlShoe, DropShoe; Update then watches the falling body
 * until it settles or times out and raises OnShoeBoxed, while a kill box reports at once.
 * HookUpReferences is a separate set-up step that matches sections to render meshes by name.
 */
#include "game/play/Shoe.h"

#include "game/play/KillBox.h"
#include "game/play/LevelManager.h"
#include "game/play/ShoeColliderMessenger.h"
#include "ui/LacesTray.h"
#include "game/play/ShoeSection.h"
#include "game/play/ShoeSectionMonitor.h"
#include "game/play/ShoeTextureManager.h"
#include "game/state/AccessoriesConstants.h"
#include "game/state/ContentManager.h"
#include "game/state/DisplayShoe.h"
#include "game/state/LacesAccessoryData.h"
#include "game/state/LevelConstants.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/paint/ColourCounter.h"
#include "engine/paint/Paintable.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

#include <stdexcept>

namespace Vantorra::Game {

using namespace engine;

namespace {

// Visits the whole hierarchy, because children do not inherit a layer from their parent.
void SetLayerRecursively(GameObject* object, int layer) {
    object->SetLayer(layer);
    for (Transform* child : object->transform()->Children()) SetLayerRecursively(child->gameObject(), layer);
}

// A readable copy of a paint texture, taken whole at its own size.
std::shared_ptr<Texture2D> ReadableCopy(const std::shared_ptr<RenderTexture>& source) {
    // A null result is what the saving routine counts as a failed channel.
    if (!source) return nullptr;
    auto copy = std::make_shared<Texture2D>(source->width(), source->height(), TextureFormat::ARGB32, false);
    copy->ReadPixels(*source, Rect(0, 0, static_cast<float>(source->width()), static_cast<float>(source->height())),
                     0, 0);
    copy->Apply(false);
    return copy;
}

} // namespace

Shoe::Shoe() = default;
Shoe::~Shoe() = default;

// The lookup runs on each call, so callers move from the defaults to the library's values as soon
// as a library is available. The defaults are static because a reference to them is returned.
const Data::LevelConstants& Shoe::LevelConstants() {
    static const Data::LevelConstants defaults;
    auto* manager = Data::ContentManager::Instance();
    Data::LevelLibrary* library = manager ? manager->LevelLibrary() : nullptr;
    return library ? library->GetConstants() : defaults;
}

// Uses the same fallback as LevelConstants, with its own static defaults.
const Data::AccessoriesConstants& Shoe::AccessoriesConstants() {
    static const Data::AccessoriesConstants defaults;
    auto* manager = Data::ContentManager::Instance();
    Data::AccessoriesLibrary* library = manager ? manager->AccessoriesLibrary() : nullptr;
    return library ? library->GetConstants() : defaults;
}

// A missing animator throws, while a missing rigidbody is only logged, since later uses of the
// body check for it. initDone is set last, so a throw leaves the shoe marked as not initialised.
void Shoe::Init() {
    animatorRef = gameObject()->GetComponentInChildren<Animator>(true);
    if (!animatorRef) throw std::runtime_error("Shoe " + gameObject()->GetName() + " has no Animator in its children.");
    rigidbodyRef = gameObject()->GetComponent<Rigidbody>();
    if (!rigidbodyRef)
        Log::Error(gameObject()->GetName() + " does not have a rigidbody, boxing controls will not work.");
    paintingColliderList.clear();
    for (MeshCollider* collider : gameObject()->GetComponentsInChildren<MeshCollider>(true))
        paintingColliderList.emplace_back(collider);
    initDone = true;
}

void Shoe::Awake() {
    Init();
    // The body stays kinematic and weightless until DropShoe, so physics cannot move the shoe
    // during the earlier stages.
    if (Rigidbody* body = rigidbodyRef.Get()) {
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
    }
    sendBoxedMessage = false;
    // An unset list means not collected yet, which differs from collected and empty; a second
    // Awake keeps the first result.
    if (!boxingColliderList) {
        boxingColliderList.emplace();
        if (Transform* container = lpColliderContainer.Get()) {
            for (Transform* child : container->Children()) {
                auto* collider = child->gameObject()->GetComponent<MeshCollider>();
                // Only direct children with a MeshCollider take part; others get neither a list
                // entry nor a messenger.
                if (collider == nullptr) continue;
                boxingColliderList->emplace_back(collider);
                auto* messenger = child->gameObject()->GetComponent<ShoeColliderMessenger>();
                // A messenger already on the child is reused, so a collider object never ends up
                // with two through this code.
                if (messenger == nullptr) messenger = child->gameObject()->AddComponent<ShoeColliderMessenger>();
                messenger->Load(this);
            }
        }
    }
}

void Shoe::Start() {
    lacesPicked = engine::Subscription(UI::LacesTray::SelectionChanged,
                                       [this](const LacesAccessoryData& laces) { LacesChanged(&laces); });
}

// The lambda from Start captures this, so the subscription must end before the shoe is gone.
void Shoe::OnDestroy() { lacesPicked = engine::Subscription(); }

// Before Awake the shared empty list is returned, so callers can loop without checking.
const std::vector<Ref<MeshCollider>>& Shoe::boxingColliders() const {
    static const std::vector<Ref<MeshCollider>> none;
    return boxingColliderList ? *boxingColliderList : none;
}

// Sections can be destroyed while their references stay in the list, so dead ones are filtered out
// here. The raw pointers are for immediate use and should not be kept across frames.
std::vector<ShoeSection*> Shoe::LiveSections() const {
    std::vector<ShoeSection*> live;
    for (const Ref<ShoeSection>& section : sections)
        if (section) live.push_back(section.Get());
    return live;
}

void Shoe::SetAnimatorBool(const std::string& name, bool value) {
    if (Animator* a = animatorRef.Get()) a->SetBool(name, value);
}

void Shoe::SetAnimatorTrigger(const std::string& name) {
    if (Animator* a = animatorRef.Get()) a->SetTrigger(name);
}

void Shoe::LoadForPainting(GetColourFn getColourFn, const SavedShoeTexturePaths* saveData) {
    // Loading can come before Awake, and the code below needs the animator and collider list.
    if (!initDone) Init();
    if (debug) Log::Error("Loading shoe for painting: " + gameObject()->GetName());
    if (Animator* a = animatorRef.Get()) {
        // A sharing trigger that was set but never consumed would otherwise still be pending and
        // could start that transition during painting.
        a->ResetTrigger(Trig_Sharing);
        a->SetBool(Bool_Straight, false);
        a->SetBool(Bool_ShadowVisible, true);
    }
    // Sections already collected, for instance by HookUpReferences, are kept; the search is only a
    // fallback.
    if (sections.empty())
        for (ShoeSection* section : gameObject()->GetComponentsInChildren<ShoeSection>(true))
            sections.emplace_back(section);

    std::shared_ptr<Texture2D> savedAlbedo, savedMetallic, savedNormal;
    if (saveData != nullptr) {
        // A saved design is never larger than the paint it goes into.
        int width = ShoeTextureManager::DesignTextureSize;
        int height = ShoeTextureManager::DesignTextureSize;
        for (ShoeSection* section : LiveSections()) {
            // On a repeated load the shared texture already exists and decides the size. Otherwise
            // the first section with a texture does, and the design size applies when there is
            // none.
            const std::shared_ptr<RenderTexture> target = sharedAlbedo ? sharedAlbedo : section->CurrentRenderTexture();
            if (target) {
                width = target->width();
                height = target->height();
                break;
            }
        }
        savedAlbedo = ShoeTextureManager::LoadTextureFile(saveData->AlbedoFilePath, width, height);
        savedMetallic = ShoeTextureManager::LoadTextureFile(saveData->MetallicFilePath, width, height);
        savedNormal = ShoeTextureManager::LoadTextureFile(saveData->NormalFilePath, width, height);
    }

    for (ShoeSection* section : LiveSections()) {
        // Each channel is taken from the first section that offers it and passed on to those
        // loaded after it, so they paint into one common set. The members stay set, so a later
        // load reuses the same textures. Without save data the saved textures passed along are
        // null.
        if (!sharedAlbedo) sharedAlbedo = section->CurrentRenderTexture();
        if (!sharedMetallic) sharedMetallic = section->CurrentMetallicRenderTexture();
        if (!sharedNormal) sharedNormal = section->CurrentNormalRenderTexture();
        const PaintableTextureData albedo{sharedAlbedo, savedAlbedo};
        const PaintableTextureData metallic{sharedMetallic, savedMetallic};
        const PaintableTextureData normal{sharedNormal, savedNormal};
        section->Load(this, getColourFn, albedo, metallic, normal);
        ToggleColliders(true, ShoeState::Painting);
    }
}

void Shoe::OnShoePainted() {
    LevelManager* level = LevelManager::Instance();
    if (level == nullptr) return;
    level->OnShoePaintUpdated(GetPaintedRatio());
}

float Shoe::GetPaintedRatio() const {
    float painted = 0.0f;
    float total = 0.0f;
    for (ShoeSection* section : LiveSections()) {
        // Amounts are summed before dividing, so large sections weigh more: 50 of 100 and 300 of
        // 300 give 350 / 400 = 0.875, not the plain mean of 0.75.
        painted += section->GetPaintedAmount();
        total += static_cast<float>(section->Total());
    }
    return painted / total;
}

float Shoe::GetCorrectRatio() const {
    float correct = 0.0f;
    float total = 0.0f;
    for (ShoeSection* section : LiveSections()) {
        // The divisor is the full total, not the painted part, so unpainted area lowers the
        // result: 150 correct out of 200 painted in a section of 300 gives 0.5.
        correct += section->GetCorrectPaintedAmount();
        total += static_cast<float>(section->Total());
    }
    return correct / total;
}

float Shoe::GetColourAccuracy() const {
    const std::vector<ShoeSection*> live = LiveSections();
    int allTexels = 0;
    // The overall total must be known before any section can be weighted by its share.
    for (ShoeSection* section : live) allTexels += section->Total();
    float accuracy = 0.0f;
    for (ShoeSection* section : live)
        accuracy += section->GetColourAccuracy() * static_cast<float>(section->Total()) / static_cast<float>(allTexels);
    return accuracy;
}

// The file names are taken by value because the routine outlives the call that started it, and a
// reference could dangle after the first yield. The copies are spread over several frames, so the
// paint has to stay unchanged until the third is made for the channels to match.
Routine Shoe::CR_SaveShoeTextures(SavedShoeTexturePaths fileNames, TexturesSavedFn onComplete) {
    // One copy per frame, so no frame pays for all three.
    std::shared_ptr<Texture2D> albedo = ReadableCopy(sharedAlbedo);
    co_yield Wait::EndOfFrame();
    std::shared_ptr<Texture2D> metallic = ReadableCopy(sharedMetallic);
    co_yield Wait::EndOfFrame();
    std::shared_ptr<Texture2D> normal = ReadableCopy(sharedNormal);
    co_yield Wait::EndOfFrame();

    // Every file is attempted even after one failed, so the channels that can be kept are.
    bool saved = true;
    // Holds raw pointers into this routine's own locals, so it must not be used once the copies
    // are released below.
    const std::pair<const std::string*, const Texture2D*> files[] = {
        {&fileNames.AlbedoFilePath, albedo.get()},
        {&fileNames.MetallicFilePath, metallic.get()},
        {&fileNames.NormalFilePath, normal.get()}};
    for (const auto& [name, texture] : files) {
        if (texture == nullptr) {
            Log::Error("Shoe :: no paint texture to save as '" + *name + "' on " + gameObject()->GetName());
            saved = false;
        } else if (!ShoeTextureManager::SaveTexture(*name, texture)) {
            Log::Error("Shoe :: could not write the design texture '" + *name + "'");
            saved = false;
        }
    }
    // Releases the copies before the callback, so their memory is not held while it runs.
    albedo.reset();
    metallic.reset();
    normal.reset();
    // Called after failures too; saved is true only when all three files were written.
    if (onComplete) onComplete(fileNames, saved);
}

void Shoe::SaveShoeTextures(const SavedShoeTexturePaths& fileNames, TexturesSavedFn onComplete) {
    StartCoroutine(CR_SaveShoeTextures(fileNames, std::move(onComplete)));
}

void Shoe::ResetPose() {
    if (Animator* a = animatorRef.Get()) {
        // Rebind puts the animator's parameters back to their defaults, so both bools have to be
        // set after it.
        a->Rebind();
        a->SetBool(Bool_Straight, false);
        a->SetBool(Bool_ShadowVisible, true);
    }
}

void Shoe::DiscardAllPaint() {
    // Clears the paint on the sections but keeps the shared textures, so painting can go on in the
    // same ones.
    for (ShoeSection* section : LiveSections()) section->Clear();
    ResetPose();
}

void Shoe::LoadForLacing() {
    SetAnimatorTrigger(Trig_Lacing);
    SetAnimatorBool(Bool_ShadowVisible, false);
    // With false as the first argument the state makes no difference: both collider sets are
    // switched off.
    ToggleColliders(false, ShoeState::Lacing);
}

// Goes straight to the design-complete trigger without ever setting the lacing one.
void Shoe::LoadForSkipLacing() {
    SetAnimatorBool(Bool_ShadowVisible, false);
    LacingComplete();
}

void Shoe::LacingComplete() { SetAnimatorTrigger(Trig_DesignComplete); }

void Shoe::ScanComplete() { SetAnimatorTrigger(Trig_Spin); }

void Shoe::DisplayForSharing() { SetAnimatorTrigger(Trig_Sharing); }

void Shoe::Despawn(bool isInstant) {
    if (isInstant) {
        Object::Destroy(gameObject());
        return;
    }
    GameObject* self = gameObject();
    // The callback holds a checked reference instead of a raw pointer, so an object destroyed in
    // the meantime is not destroyed again.
    Ref<GameObject> target(self);
    // Can start before the trigger is set, because the routine polls until the despawn state is
    // actually entered.
    StartCoroutine(CR_WaitForDespawn([target]() {
        if (target) Object::Destroy(target.Get());
    }));
    SetAnimatorTrigger(Trig_Despawn);
    // Stops a shoe that was dropped from falling on while its despawn animation plays.
    if (Rigidbody* body = rigidbodyRef.Get()) {
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
    }
    ToggleColliders(false, ShoeState::Lacing);
}

Routine Shoe::CR_WaitForDespawn(std::function<void()> onComplete) {
    // The routine stops with the shoe, so reading the shoe's own members here is safe.
    co_yield Wait::Until([this]() {
        const Animator* a = animatorRef.Get();
        return a == nullptr || a->GetCurrentAnimatorStateInfo(0).IsName(Shoe_Despawn_State);
    });
    const Animator* a = animatorRef.Get();
    // The length is read only after the state was entered; earlier it would be that of whichever
    // state was playing before.
    co_yield Wait::Seconds(a ? a->GetCurrentAnimatorStateInfo(0).length : 0.0f);
    if (onComplete) onComplete();
}

// A shoe without laces fails this test, and ChangeLaceMaterial then does nothing.
bool Shoe::HasLaces() const { return lacesRenderer && bowRenderersContainer && !bowRenderers.empty(); }

void Shoe::LacesChanged(const LacesAccessoryData* lacesData) {
    if (lacesData == nullptr) return;
    // The same catalogue material the boxed pair and the display shoes wear; one that cannot be
    // had (warned) leaves the laces as they are.
    if (std::shared_ptr<Material> material = DisplayShoe::LoadCatalogueMaterial(lacesData->laceMaterial))
        ChangeLaceMaterial(std::move(material));
}

void Shoe::ChangeLaceMaterial(std::shared_ptr<Material> laceMaterial) {
    if (!HasLaces()) return;
    lacesRenderer->SetMaterial(laceMaterial);
    for (const Ref<MeshRenderer>& bow : bowRenderers)
        if (bow) bow->SetMaterial(laceMaterial);
}

void Shoe::LoadForBoxing() {
    // ControlShoe reads this bool back and snaps the pose only if it is set, so it has to be set
    // before the shoe is picked up.
    SetAnimatorBool(Bool_Straight, true);
    SetAnimatorBool(Bool_ShadowVisible, false);
    canControl = true;
    ToggleColliders(true, ShoeState::Boxing);
    killed = false;
}

void Shoe::ControlShoe() {
    canControl = false;
    // The shoe is carried with both collider sets off, so it cannot push against other objects
    // until DropShoe turns the boxing set on.
    ToggleColliders(false, ShoeState::Boxing);
    if (Rigidbody* body = rigidbodyRef.Get()) {
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
    }
    // A shoe picked up as soon as it appears is still turning into its straight pose; it is carried
    // and dropped in that pose, since its boxing colliders turning under a falling body would spin it.
    if (Animator* shoeAnimator = animatorRef.Get(); shoeAnimator != nullptr && shoeAnimator->GetBool(Bool_Straight)) {
        shoeAnimator->Play(Shoe_Straight_State, 0);
        // A zero-length update applies the pose immediately; Play alone would take effect only at
        // the animator's next update.
        shoeAnimator->Update(0.0f);
    }
}

void Shoe::DropShoe() {
    // The boxing colliders come on before the body turns dynamic, so the shoe has something to
    // land on from the start of its fall.
    ToggleColliders(true, ShoeState::Boxing);
    if (Rigidbody* body = rigidbodyRef.Get()) {
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
        // An impulse is divided by mass, so a body of mass 2 gains half the downward speed of a
        // body of mass 1.
        body->AddForce(Vector3::down() * DropImpulse, ForceMode::Impulse);
    }
    // Clears what an earlier drop left behind; old slow samples could otherwise make the new drop
    // count as settled at once.
    boxedTime = 0.0f;
    speedSamples.clear();
    sendBoxedMessage = true;
}

void Shoe::Update() {
    if (!sendBoxedMessage) return;
    // A full window is required because a shoe just let go is slow as well. The test uses samples
    // from earlier frames, so with a window of 5 the sixth Update after the drop would be the
    // first that can report.
    bool settled = static_cast<int>(speedSamples.size()) == SettleSamples;
    for (float speed : speedSamples) settled = settled && speed < SettledSpeed;
    boxedTime += Time::deltaTime();
    // The time limit covers a shoe that keeps rolling or jittering and never fills the window with
    // slow samples.
    if (settled || boxedTime > LevelConstants().closeBoxTimer) {
        // Cleared before reporting, so a listener that drops the shoe again does not have its new
        // watch switched off afterwards.
        sendBoxedMessage = false;
        ReportBoxed();
        return;
    }
    const Rigidbody* body = rigidbodyRef.Get();
    // Without a rigidbody the speed counts as 0, so the shoe is reported once the window is full.
    speedSamples.push_back(body ? body->velocity().magnitude() : 0.0f);
    while (static_cast<int>(speedSamples.size()) > SettleSamples) speedSamples.pop_front();
}

void Shoe::OnTriggerEnter(Collider* other) {
    // After one kill, further trigger contacts are ignored until LoadForBoxing clears the flag.
    if (other == nullptr || killed) return;
    if (other->gameObject()->GetComponent<KillBox>() != nullptr) KillShoe();
}

void Shoe::KillShoe() {
    // Ends the watch started by DropShoe, so Update does not report the same drop a second time.
    sendBoxedMessage = false;
    ReportBoxed();
    killed = true;
}

void Shoe::ReportBoxed() {
    // Raising the event with no listeners would have no visible effect, so the warning leaves a
    // trace of the skipped report.
    if (OnShoeBoxed.Count() == 0) {
        Log::Warning("Shoe :: BoxingController.OnShoeBoxed skipped for " + gameObject()->GetName() +
                     ": no boxing stage is listening");
        return;
    }
    OnShoeBoxed.Raise(this);
}

// At most one set is meant to be on: Painting enables the first, Boxing the second, and any other
// state or a false flag disables both. The boxing list is applied last, so a collider present in
// both lists ends up with the boxing setting.
void Shoe::ToggleColliders(bool collidersEnabled, ShoeState shoeState) {
    const bool painting = collidersEnabled && shoeState == ShoeState::Painting;
    const bool boxing = collidersEnabled && shoeState == ShoeState::Boxing;
    for (const Ref<MeshCollider>& collider : paintingColliderList)
        if (collider) collider->SetEnabled(painting);
    for (const Ref<MeshCollider>& collider : boxingColliders())
        if (collider) collider->SetEnabled(boxing);
}

DisplayShoeReferences Shoe::GetDisplayShoeReferences() const {
    DisplayShoeReferences references;
    references.LacesRenderer = lacesRenderer;
    references.BowRenderers = bowRenderers;
    references.RenderMeshContainer = renderMeshContainer;
    references.LPContainer = lpColliderContainer;
    references.PaintLODContainer = shoeSectionContainer;
    return references;
}

// Problems are logged and the work goes on, so one run reports as many missing pieces as it can.
// The section list is rebuilt from its container each time, so repeating the call adds no
// duplicates.
void Shoe::HookUpReferences() {
    const std::string shoeName = gameObject()->GetName();
    int layer = LayerMask::NameToLayer(ShoeLayerName);
    // A negative index means the name is unknown, and it must not be passed on as a layer.
    if (layer < 0) {
        Log::Error(shoeName + " :: no layer is named \"" + ShoeLayerName + "\"; the shoe stays on its layer");
    } else {
        SetLayerRecursively(gameObject(), layer);
    }

    auto collect = [this]() {
        sections.clear();
        if (Transform* container = shoeSectionContainer.Get())
            for (ShoeSection* section : container->gameObject()->GetComponentsInChildren<ShoeSection>(true))
                sections.emplace_back(section);
    };
    collect();
    // Components are added only when the container holds no section at all. If even one exists,
    // children without one are left alone. The second collect picks up what was just added.
    if (sections.empty() && shoeSectionContainer) {
        for (Transform* child : shoeSectionContainer->Children()) child->gameObject()->AddComponent<ShoeSection>();
        collect();
    }

    if (sections.empty()) {
        Log::Error(shoeName + "'s shoeSectionContainer has no children with a ShoeSection script attatched.");
    }
    for (ShoeSection* section : LiveSections()) {
        const std::string sectionName = section->gameObject()->GetName();
        Transform* renderMesh = nullptr;
        if (renderMeshContainer)
            for (Transform* child : renderMeshContainer->Children())
                if (child->gameObject()->GetName() == sectionName) {
                    // The first direct child with exactly the section's name wins, so a section
                    // called Toe needs a render mesh called Toe.
                    renderMesh = child;
                    break;
                }
        if (renderMesh == nullptr) {
            Log::Error(shoeName + " Could not find a render mesh with name " + sectionName + " under renderMeshContainer");
        } else {
            auto* meshRenderer = renderMesh->gameObject()->GetComponent<MeshRenderer>();
            auto* meshAnimator = renderMesh->gameObject()->GetComponent<Animator>();
            if (meshRenderer == nullptr || meshAnimator == nullptr) {
                Log::Error(shoeName + " :: render mesh " + renderMesh->gameObject()->GetName() +
                           " needs a MeshRenderer and an Animator");
            } else {
                if (auto* paintable = section->gameObject()->GetComponent<Paintable>())
                    paintable->otherRenderers = {Ref<MeshRenderer>(meshRenderer)};
                section->renderMeshAnimator = meshAnimator;
            }
        }
        auto* filter = section->gameObject()->GetComponent<MeshFilter>();
        if (filter == nullptr) {
            Log::Error(shoeName + " :: section " + sectionName + " has no MeshFilter");
            // Skips only the mesh hand-out below; the render mesh hook-up above has already been
            // done for this section.
            continue;
        }
        const std::shared_ptr<Mesh> mesh = filter->sharedMesh();
        // The monitor, counter and collider are each optional, but those present get the section's
        // own mesh, so their results refer to the same geometry.
        if (ShoeSectionMonitor* monitor = section->monitor.Get()) monitor->SetMesh(mesh);
        if (auto* counter = section->gameObject()->GetComponent<ColourCounter>()) counter->SetMesh(mesh);
        if (auto* collider = section->gameObject()->GetComponent<MeshCollider>()) collider->SetSharedMesh(mesh);
    }

    if (bowRenderersContainer) {
        // Cleared only when a container is set; without one, the existing list of bows is kept.
        bowRenderers.clear();
        for (MeshRenderer* bow : bowRenderersContainer->gameObject()->GetComponentsInChildren<MeshRenderer>(true))
            bowRenderers.emplace_back(bow);
        if (bowRenderers.empty())
            Log::Error(shoeName + " :: bowRenderersContainer has no MeshRenderer under it (a shoe without laces may "
                                  "ignore this)");
    }
}

} // namespace Vantorra::Game
