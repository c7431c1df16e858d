#include "content/shoes/ShoeBoxGeometry.h"

#include <algorithm>
#include <functional>

namespace Vantorra::Content {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

using UvFn = std::function<Vector2(const Vector3&)>;

void AddQuad(MeshData& mesh, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
             const Vector3& outward, const UvFn& uv) {
    const int ia = mesh.AddVertex(a, outward, uv(a));
    const int ib = mesh.AddVertex(b, outward, uv(b));
    const int ic = mesh.AddVertex(c, outward, uv(c));
    const int id = mesh.AddVertex(d, outward, uv(d));
    mesh.AddTriangleFacing(ia, ib, ic, outward);
    mesh.AddTriangleFacing(ia, ic, id, outward);
}

// An axis-aligned cuboid shell's faces; `skip` leaves out the faces named by their outward normal.
// `inward` turns the faces to look inside (the box's cavity).
void AddCuboid(MeshData& mesh, const Vector3& lo, const Vector3& hi, const std::vector<Vector3>& skip,
               bool inward, const std::function<UvFn(const Vector3&)>& uvForFace) {
    const Vector3 corners[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z},
                                {lo.x, hi.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z},
                                {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    struct Face {
        int a, b, c, d;
        Vector3 normal;
    };
    const Face faces[6] = {{0, 1, 2, 3, Vector3::back()}, {4, 5, 6, 7, Vector3::forward()},
                           {0, 3, 7, 4, Vector3::left()}, {1, 2, 6, 5, Vector3::right()},
                           {0, 1, 5, 4, Vector3::down()}, {3, 2, 6, 7, Vector3::up()}};
    for (const Face& f : faces) {
        if (std::find(skip.begin(), skip.end(), f.normal) != skip.end()) continue;
        const Vector3 facing = inward ? -f.normal : f.normal;
        AddQuad(mesh, corners[f.a], corners[f.b], corners[f.c], corners[f.d], facing, uvForFace(f.normal));
    }
}

// Unfolded box net: the face with normal `capNormal` in the middle and the four sides folded out
// around it, `fold` deep; mapped uniformly into `region` (u0, v0, width, height) of the texture.
std::function<UvFn(const Vector3&)> NetUv(float halfX, float halfZ, float capY, float fold, float direction,
                                          Vector2 regionMin, Vector2 regionSize) {
    const float netW = 2.0f * halfX + 2.0f * fold;
    const float netH = 2.0f * halfZ + 2.0f * fold;
    const float k = std::min(regionSize.x / netW, regionSize.y / netH);
    return [=](const Vector3& normal) -> UvFn {
        return [=](const Vector3& p) {
            // How far the point lies from the cap along the side (0 on the cap's edge).
            const float away = std::clamp(direction * (capY - p.y), 0.0f, fold);
            float u = fold + halfX + std::clamp(p.x, -halfX, halfX);
            float v = fold + halfZ + std::clamp(p.z, -halfZ, halfZ);
            if (normal == Vector3::back()) v = fold - away;
            if (normal == Vector3::forward()) v = fold + 2.0f * halfZ + away;
            if (normal == Vector3::left()) u = fold - away;
            if (normal == Vector3::right()) u = fold + 2.0f * halfX + away;
            return Vector2(regionMin.x + u * k, regionMin.y + v * k);
        };
    };
}

ColliderBox BoxFromCorners(const char* name, const Vector3& lo, const Vector3& hi) {
    return {name, (lo + hi) * 0.5f, hi - lo, Quaternion::identity()};
}

} // namespace

Quaternion ShoeBoxGeometry::HingeRotation(float angle) const {
    return lidMountRotation * Quaternion::Euler(0.0f, angle, 0.0f);
}

Vector3 ShoeBoxGeometry::LidPointInBox(const Vector3& hingePoint, float angle) const {
    return lidMountPosition + HingeRotation(angle) * hingePoint;
}

ShoeBoxGeometry ShoeBoxGeometry::Build(const ShoeBoxDimensions& dims) {
    ShoeBoxGeometry box;
    box.dimensions = dims;
    const float hx = 0.5f * dims.length, hz = 0.5f * dims.depth, h = dims.height, w = dims.wall;

    // Base: outer shell without a top, the cavity's faces looking inward, and the rim.
    box.base.name = "ShoeBox_Base";
    const auto baseUv = NetUv(hx, hz, 0.0f, h, -1.0f, Vector2(0.0f, 0.0f), Vector2(0.5f, 1.0f));
    AddCuboid(box.base, {-hx, 0.0f, -hz}, {hx, h, hz}, {Vector3::up()}, false, baseUv);
    AddCuboid(box.base, {-hx + w, w, -hz + w}, {hx - w, h, hz - w}, {Vector3::up()}, true, baseUv);
    const UvFn rimUv = baseUv(Vector3::up());
    AddQuad(box.base, {-hx, h, -hz}, {hx, h, -hz}, {hx - w, h, -hz + w}, {-hx + w, h, -hz + w}, Vector3::up(),
            rimUv);
    AddQuad(box.base, {-hx + w, h, hz - w}, {hx - w, h, hz - w}, {hx, h, hz}, {-hx, h, hz}, Vector3::up(),
            rimUv);
    AddQuad(box.base, {-hx, h, -hz}, {-hx + w, h, -hz + w}, {-hx + w, h, hz - w}, {-hx, h, hz}, Vector3::up(),
            rimUv);
    AddQuad(box.base, {hx - w, h, -hz + w}, {hx, h, -hz}, {hx, h, hz}, {hx - w, h, hz - w}, Vector3::up(),
            rimUv);

    // Lid, first built resting on the base in box space.
    const float lx = hx + dims.lidClearance + w, lz = hz + dims.lidClearance + w;
    const float top = h + ShoeBoxDimensions::LidGap + w;
    const float skirtBottom = top - dims.lidSkirt;
    MeshData lid;
    lid.name = "ShoeBox_Lid";
    const auto lidUv = NetUv(lx, lz, top, dims.lidSkirt, 1.0f, Vector2(0.5f, 0.0f), Vector2(0.5f, 1.0f));
    AddCuboid(lid, {-lx, skirtBottom, -lz}, {lx, top, lz}, {Vector3::down()}, false, lidUv);
    AddCuboid(lid, {-lx + w, skirtBottom, -lz + w}, {lx - w, top - w, lz - w}, {Vector3::down()}, true,
              lidUv);
    const UvFn lipUv = lidUv(Vector3::up());
    const Vector3 down = Vector3::down();
    const float y = skirtBottom;
    AddQuad(lid, {-lx, y, -lz}, {lx, y, -lz}, {lx - w, y, -lz + w}, {-lx + w, y, -lz + w}, down, lipUv);
    AddQuad(lid, {-lx + w, y, lz - w}, {lx - w, y, lz - w}, {lx, y, lz}, {-lx, y, lz}, down, lipUv);
    AddQuad(lid, {-lx, y, -lz}, {-lx + w, y, -lz + w}, {-lx + w, y, lz - w}, {-lx, y, lz}, down, lipUv);
    AddQuad(lid, {lx - w, y, -lz + w}, {lx, y, -lz}, {lx, y, lz}, {lx - w, y, lz - w}, down, lipUv);

    // The hinge runs along the lower edge of the lid's back skirt, outside the base, so the lid swings
    // open behind the box without passing through it. Its local y axis lies along the box's -x: a
    // growing angle closes the lid.
    box.lidMountPosition = Vector3(0.0f, skirtBottom, lz);
    box.lidMountRotation = Quaternion::Euler(0.0f, 0.0f, 90.0f);
    const Quaternion toHinge = Quaternion::Inverse(box.HingeRotation(ClosedRotation));
    for (Vector3& p : lid.positions)
        p = toHinge * (p - box.lidMountPosition);
    for (Vector3& n : lid.normals)
        n = toHinge * n;
    box.lid = std::move(lid);
    // The lid's physics box is its plate, backed above: the skirt hangs outside the base's walls, and
    // a block reaching down inside the box would stop the lid on any shoe taller than the walls minus
    // the skirt.
    const float backing = dims.colliderBacking;
    const Vector3 lidLo(-lx, top - w, -lz), lidHi(lx, top + backing, lz);
    box.lidCollider = {"Lid", toHinge * ((lidLo + lidHi) * 0.5f - box.lidMountPosition), lidHi - lidLo,
                       toHinge};

    // Each face's box keeps the inside surface where the card is and grows away from the inside.
    box.wallColliders = {
        BoxFromCorners("Floor", {-hx - backing, -backing, -hz - backing}, {hx + backing, w, hz + backing}),
        BoxFromCorners("Front", {-hx - backing, 0.0f, -hz - backing}, {hx + backing, h, -hz + w}),
        BoxFromCorners("Back", {-hx - backing, 0.0f, hz - w}, {hx + backing, h, hz + backing}),
        BoxFromCorners("Left", {-hx - backing, 0.0f, -hz - backing}, {-hx + w, h, hz + backing}),
        BoxFromCorners("Right", {hx - w, 0.0f, -hz - backing}, {hx + backing, h, hz + backing}),
    };
    const float inset = 0.005f;
    box.triggerVolume = BoxFromCorners("Inside", {-hx + w + inset, w, -hz + w + inset},
                                       {hx - w - inset, h - inset, hz - w - inset});

    // Kill volumes sit below the floor's level and clear of the colliders' backing, so nothing
    // standing in or on the box touches them.
    const float reach = 1.5f, gap = backing + 0.01f, depth = 0.25f;
    box.killBoxes = {
        BoxFromCorners("KillBox_Below", {-reach, -depth - 0.4f, -reach}, {reach, -0.4f, reach}),
        BoxFromCorners("KillBox_Front", {-reach, -0.4f, -reach}, {reach, -gap, -hz - gap}),
        BoxFromCorners("KillBox_Back", {-reach, -0.4f, hz + gap}, {reach, -gap, reach}),
        BoxFromCorners("KillBox_Left", {-reach, -0.4f, -hz - gap}, {-hx - gap, -gap, hz + gap}),
        BoxFromCorners("KillBox_Right", {hx + gap, -0.4f, -hz - gap}, {reach, -gap, hz + gap}),
    };
    box.leftShoeSpot = Vector3(0.0f, w, 0.5f * hz);
    box.rightShoeSpot = Vector3(0.0f, w, -0.5f * hz);
    return box;
}

} // namespace Vantorra::Content
