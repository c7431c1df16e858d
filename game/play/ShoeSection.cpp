/*
 * Wires the paint components of one shoe region together and turns the colour counter's numbers
 * into painted amounts and an accuracy. Awake has to run before Load: it gathers the components
 * that Load switches off and the channels that Load points at the shared textures. From then on,
 * selection enables or disables those components and drives the animator's outline bools, while
 * each finished read-back travels from the monitor through SectionUpdated to the shoe. Amounts are
 * read from the counter when asked for and are not stored here.
 */
#include "game/play/ShoeSection.h"

#include "game/play/ColourCounterExtensions.h"
#include "game/play/ShoeSectionMonitor.h"
#include "game/state/AccessoriesConstants.h"
#include "game/state/LevelConstants.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/paint/ColourCounter.h"
#include "engine/paint/Paintable.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/paint/PaletteColour.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace Vantorra::Game {

using namespace engine;

ShoeSection::~ShoeSection() = default;

void ShoeSection::Awake() {
    GameObject* object = gameObject();
    auto* paintable = object->GetComponent<Paintable>();
    collider = object->GetComponent<MeshCollider>();
    counterRef = object->GetComponent<ColourCounter>();

    const Data::AccessoriesConstants& constants = AccessoriesConstants();
    // The three channels are components of the same type on one object, so only the paint group
    // tells them apart. The first match wins; no match gives null.
    auto firstOfGroup = [object](int group) -> PaintableTexture* {
        for (PaintableTexture* channel : object->GetComponents<PaintableTexture>())
            if (channel->group == group) return channel;
        return nullptr;
    };
    albedo = firstOfGroup(constants.albedoGroup);
    metallic = firstOfGroup(constants.metallicGroup);
    normal = firstOfGroup(constants.normalGroup);
    const std::pair<const char*, PaintableTexture*> channels[] = {
        {"albedo", albedo.Get()}, {"metallic", metallic.Get()}, {"normal", normal.Get()}};
    for (const auto& [channelName, channel] : channels)
        if (channel == nullptr)
            Log::Error(std::string("ShoeSection :: no ") + channelName + " paintable texture on " + object->GetName());

    // Emptied first so that a repeated Awake does not list a component twice.
    components.clear();
    if (paintable) components.emplace_back(paintable);
    for (const auto& [channelName, channel] : channels)
        if (channel) components.emplace_back(channel);

    if (ColourCounter* c = counterRef.Get()) {
        // The counter is fed the albedo channel alone; metallic and normal paint do not enter the
        // amounts.
        c->SetPaintableTexture(albedo.Get());
        if (MeshCollider* mc = collider.Get(); mc && mc->sharedMesh()) c->SetMesh(mc->sharedMesh());
    }
    if (ShoeSectionMonitor* m = monitor.Get()) {
        // A texture already set on the monitor is kept; the section's own albedo is only the
        // fallback.
        if (m->paintableTexture() == nullptr) m->SetPaintableTexture(albedo.Get());
        // The callback captures a Ref instead of `this`, so a read-back that finishes after the
        // section is destroyed finds it null and does nothing.
        Ref<ShoeSection> self(this);
        m->OnSectionUpdated = [self]() {
            if (self) self->SectionUpdated();
        };
        // Remembered separately from the public `monitor` field, so OnDestroy unhooks the monitor
        // that was really hooked even if the field has been reassigned since.
        subscribedMonitor = m;
    }
}

void ShoeSection::OnDestroy() {
    if (ShoeSectionMonitor* m = subscribedMonitor.Get()) m->OnSectionUpdated = nullptr;
    subscribedMonitor = nullptr;
}

void ShoeSection::Load(Shoe* shoeOwner, const Shoe::GetColourFn& getColourFn,
                       const PaintableTextureData& albedoTextureData, const PaintableTextureData& metallicTextureData,
                       const PaintableTextureData& normalTextureData) {
    owner = shoeOwner;
    const Data::ColorSetup* target = color.ColorData();
    PaletteColour* paletteColour = nullptr;
    // Stays null when the selector has no colour data, when no lookup function was passed, or when
    // the lookup finds nothing; all three end in the error below.
    if (target != nullptr && getColourFn) paletteColour = getColourFn(target->Id());
    colourRef = paletteColour;
    // A template naming a colour the catalogue lacks cannot be matched: the section scores 0.
    if (paletteColour == nullptr)
        Log::Error("ShoeSection :: target colour '" + color.colorId + "' of " + gameObject()->GetName() +
                   " is not in the colour library; the section scores 0");
    // Switches painting off and clears both outline bools, so a freshly loaded section is neither
    // highlighted nor dimmed.
    ToggleComponents(false, false);
    SetSharedRenderTexture(albedo.Get(), albedoTextureData);
    SetSharedRenderTexture(metallic.Get(), metallicTextureData);
    SetSharedRenderTexture(normal.Get(), normalTextureData);
}

void ShoeSection::SetSharedRenderTexture(PaintableTexture* paintable, const PaintableTextureData& texData) {
    if (paintable == nullptr) return;
    paintable->SetCurrent(texData.SharedRenderTexture);
    // Without a saved image this step is skipped and the channel is only pointed at the shared
    // texture.
    if (texData.Texture) paintable->Clear(texData.Texture.get(), Color(1, 1, 1, 1), true);
}

void ShoeSection::Select() { ToggleComponents(true, true); }

void ShoeSection::Deselect(bool otherIsActive) { ToggleComponents(false, otherIsActive); }

// Passes false for "anything selected", so either value also clears the dimming; only
// `isSelecting` decides the highlight.
void ShoeSection::TogglePreselect(bool isSelecting) { ToggleOutline(isSelecting, false, false); }

// The highlight is always passed as false here, so selecting or deselecting ends a running
// preselect.
void ShoeSection::ToggleComponents(bool active, bool isAnythingActive) {
    for (const Ref<Behaviour>& component : components)
        if (component) component->SetEnabled(active);
    ToggleOutline(false, active, isAnythingActive);
}

void ShoeSection::ToggleOutline(bool highlight, bool isSelected, bool isAnythingSelected) {
    Animator* a = renderMeshAnimator.Get();
    if (a == nullptr) return;
    a->SetBool(Bool_Highlighted, highlight);
    // Dimmed only when another section is the selected one: Deselect(true) dims, while Select()
    // and Deselect(false) leave both bools false. A highlight wins over dimming.
    a->SetBool(Bool_Dimmed, isAnythingSelected && !highlight && !isSelected);
}

void ShoeSection::Clear() {
    for (const Ref<PaintableTexture>& channel : {albedo, metallic, normal})
        if (channel) channel->Clear();
    // Resets the counts together with the paint, so the amounts do not go on reporting paint that
    // has been cleared.
    if (ColourCounter* c = counterRef.Get()) c->Contribute(0);
}

// Adds up the contributions of all colours, right or wrong; GetCorrectPaintedAmount takes the
// target's count alone.
float ShoeSection::GetPaintedAmount() const {
    const ColourCounter* c = counterRef.Get();
    if (c == nullptr) return 0.0f;
    float painted = 0.0f;
    for (const ColourContribution& contribution : c->contributions()) painted += static_cast<float>(contribution.Count);
    return painted;
}

float ShoeSection::GetCorrectPaintedAmount() const {
    const ColourCounter* c = counterRef.Get();
    const PaletteColour* target = colourRef.Get();
    if (c == nullptr || target == nullptr) return 0.0f;
    return static_cast<float>(c->Count(target));
}

float ShoeSection::GetColourAccuracy() const {
    const ColourCounter* c = counterRef.Get();
    if (c == nullptr) return 0.0f;
    const PaletteColour* target = colourRef.Get();
    if (target == nullptr) return 0.0f;
    // With a maxColourDistance of 100, an average distance of 25 gives 0.75 and one of 100 gives
    // 0. Nothing here clamps the result, so a larger distance gives a negative value.
    return 1.0f - ColourCounterExtensions::GetAverageColourDistance(*c, target) / Shoe::LevelConstants().maxColourDistance;
}

int ShoeSection::Total() const {
    const ColourCounter* c = counterRef.Get();
    return c ? c->total() : 0;
}

void ShoeSection::SectionUpdated() {
    // The shoe may already be gone when a read-back finishes; the update is then dropped.
    if (Shoe* s = owner.Get()) s->OnShoePainted();
}

std::shared_ptr<RenderTexture> ShoeSection::CurrentRenderTexture() const {
    return albedo ? albedo->current() : nullptr;
}

std::shared_ptr<RenderTexture> ShoeSection::CurrentMetallicRenderTexture() const {
    return metallic ? metallic->current() : nullptr;
}

std::shared_ptr<RenderTexture> ShoeSection::CurrentNormalRenderTexture() const {
    return normal ? normal->current() : nullptr;
}

} // namespace Vantorra::Game
