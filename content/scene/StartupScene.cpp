/*
 * Fills the start-up scene in three steps: a stage with camera, sky and two lights, then a shoe
 * turning on it, then a title over the screen. The steps hand nothing to one another; they only
 * add objects to the current scene. The shoe starts as a model description, is turned into meshes
 * and is hung under a turntable object whose spin component moves the parts together. The camera's
 * vertical view is worked out from the screen's shape at the moment the stage is built.
 */
#include "content/scene/StartupScene.h"

#include "content/shoes/ShoeGeometryBuilder.h"
#include "content/shoes/ShoeModelDescription.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/ColorUtility.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <map>

namespace Vantorra::Content {

using namespace engine;

// Scaling by the frame time keeps the speed independent of the frame rate; at the default 30
// degrees per second a full turn takes 12 seconds.
void DisplaySpin::Update() { transform()->Rotate(Vector3(0, degreesPerSecond * Time::deltaTime(), 0), false); }

namespace {

// Display colours of the catalogue's colour ids, for the turning shoe on the start-up stage.
Color SectionColour(const std::string& id) {
    // Built on the first call and kept for later ones; an id has to match a key exactly, capitals
    // included.
    static const std::map<std::string, const char*> table = {
        {"White", "#F4F4F2"}, {"Black", "#1E1E22"}, {"Red", "#D7263D"},  {"Blue", "#2D6CDF"},
        {"Navy", "#1B2A4A"},  {"Grey", "#8A8F98"},  {"Green", "#2E9E5B"}, {"Yellow", "#F2C14E"},
        {"Orange", "#F08A24"}, {"Pink", "#F49AC1"}, {"Purple", "#7D4CDB"}, {"Teal", "#1FA5A0"},
        {"Brown", "#7B4B2A"}, {"Beige", "#D9C7A7"}, {"Gold", "#D4AF37"},  {"Silver", "#C0C4CC"}};
    // White is the result for an id outside the table, so a new catalogue colour shows as white
    // until it is added above.
    Color colour = Color::white();
    auto it = table.find(id);
    if (it != table.end()) ColorUtility::TryParseHtmlString(it->second, colour);
    return colour;
}

// The scenes are framed for a 9:16 portrait screen. A narrower screen widens the vertical view so the
// horizontal view stays what the framing expects and the shoe keeps clear of the edges; wider
// screens keep the vertical view.
float FieldOfViewForScreen(float framedFieldOfView) {
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    // Without a positive width and height there is no usable ratio, and a zero height would divide
    // by zero.
    if (width <= 0 || height <= 0) return framedFieldOfView;
    return StartupScene::FieldOfViewFor(framedFieldOfView, static_cast<float>(width) / static_cast<float>(height));
}

} // namespace

float StartupScene::FieldOfViewFor(float framedFieldOfView, float aspect) {
    constexpr float FramedAspect = 9.0f / 16.0f;
    // The negated comparison catches NaN along with zero and negative ratios, before the division
    // below.
    if (!(aspect > 0.0f) || aspect >= FramedAspect) return framedFieldOfView;
    // Half the view's width goes with the tangent of the half angle times the aspect, so the
    // tangent is scaled and not the angle. For 40 degrees on a 9:20 screen (aspect 0.45), tan 20 =
    // 0.364 grows by 1.25 to 0.455, which gives about 48.9 degrees.
    const float halfTangent = std::tan(framedFieldOfView * 0.5f * Mathf::Deg2Rad) * FramedAspect / aspect;
    return 2.0f * std::atan(halfTangent) * Mathf::Rad2Deg;
}

namespace {

void BuildStage() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = FieldOfViewForScreen(StartupScene::FramedFieldOfView);
    camera->nearClipPlane = 0.05f;
    camera->farClipPlane = 50.0f;
    camera->clearFlags = CameraClearFlags::Skybox;

    auto sky = std::make_shared<Material>("Skybox/Gradient");
    sky->SetColor("_Color1", Color(0.55f, 0.78f, 0.98f, 1));
    sky->SetColor("_Color2", Color(0.98f, 0.93f, 0.86f, 1));
    RenderSettings::SetSkybox(sky);

    GameObject* key = GameObject::Create("Key Light");
    key->AddComponent<Light>()->intensity = 1.1f;
    key->transform()->SetRotation(Quaternion::Euler(40, -30, 0));
    // Its yaw of 150 is half a turn from the key light's -30, so it softens the side the key
    // leaves dark, at less than half the strength.
    GameObject* fill = GameObject::Create("Fill Light");
    auto* fillLight = fill->AddComponent<Light>();
    fillLight->intensity = 0.45f;
    fill->transform()->SetRotation(Quaternion::Euler(20, 150, 0));
}

void BuildShoe(const std::string& modelId) {
    try {
        // Loading and mesh building come before the first object is created, so a failure in
        // either leaves nothing of the shoe in the scene.
        const ShoeModelDescription description = ShoeModelDescription::Load(modelId);
        const Vector3 centre(0, 0, 0);
        const ShoeGeometry geometry = ShoeGeometryBuilder::Build(description, centre);
        GameObject* turntable = GameObject::Create("Display Stage");
        // The same spot as the first shelf of a default StoreLayout.
        turntable->transform()->SetPosition(Vector3(0, -0.02f, 0.95f));
        turntable->transform()->SetRotation(Quaternion::Euler(0, -25, 0));
        turntable->AddComponent<DisplaySpin>();
        // The parts hang below this child of the turntable, so one spin component turns the whole
        // shoe.
        GameObject* shoe = GameObject::Create(modelId, turntable->transform());
        for (const ShoeSectionGeometry& section : geometry.sections) {
            GameObject* part = GameObject::Create(section.name, shoe->transform());
            part->AddComponent<MeshFilter>()->SetSharedMesh(section.RenderMesh().ToMesh());
            auto material = std::make_shared<Material>("Standard");
            material->SetColor(SectionColour(section.targetColourId));
            material->SetFloat("_Glossiness", 0.35f);
            part->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        }
        auto addExtra = [&](const char* name, const MeshData& mesh, const Color& colour) {
            // An empty mesh, as for a shoe without laces, gets no object.
            if (mesh.triangles.empty()) return;
            GameObject* part = GameObject::Create(name, shoe->transform());
            part->AddComponent<MeshFilter>()->SetSharedMesh(mesh.ToMesh());
            auto material = std::make_shared<Material>("Standard");
            material->SetColor(colour);
            part->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        };
        addExtra("Lining", geometry.lining, Color(0.85f, 0.85f, 0.85f, 1));
        addExtra("Laces", geometry.laces, Color::white());
        for (const MeshData& bow : geometry.bows) addExtra("Bow", bow, Color::white());
    } catch (const std::exception& e) {
        Log::Error(std::string("StartupScene :: shoe '") + modelId + "' could not be built: " + e.what());
    }
}

void BuildOverlay() {
    GameObject* canvasObject = GameObject::Create("Overlay Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Vector2(1080, 1920);
    scaler->matchWidthOrHeight = 0.5f;

    GameObject* titleObject = GameObject::Create("Title", canvasObject->transform());
    auto* rect = titleObject->AddComponent<RectTransform>();
    // Anchored to both upper corners with a width delta of 0, the title spans the canvas; its top
    // edge lies 140 units below the canvas top and its bottom edge 300.
    rect->SetAnchorMin(Vector2(0, 1));
    rect->SetAnchorMax(Vector2(1, 1));
    rect->SetPivot(Vector2(0.5f, 1));
    rect->SetAnchoredPosition(Vector2(0, -140));
    rect->SetSizeDelta(Vector2(0, 160));
    auto* title = titleObject->AddComponent<Text>();
    title->SetText("<b>Sneaker Studio</b>");
    title->SetFontSize(96);
    title->SetAlignment(TextAnchor::MiddleCenter);
    title->SetColor(Color(0.12f, 0.14f, 0.2f, 1));
}

} // namespace

void StartupScene::Build() {
    BuildStage();
    BuildShoe("Shoe_Runner");
    BuildOverlay();
}

} // namespace Vantorra::Content
