/*
 * Builds a right shoe from its model description and mirrors a finished shoe into a left one. The
 * upper is cut into sections in the surface's own (s, t) parameters, while the sole bands, caps
 * and tongue are sampled on plain grids; these parts carry a flat chart that is packed into one
 * shared atlas. The section meshes are then moved onto the requested centre, and lining, laces,
 * bows and physics boxes are derived from that final position. Section builds, atlas islands and
 * finished sections share the index of the section in the description, so those lists must stay in
 * the same order.
 */
#include "content/shoes/ShoeGeometryBuilder.h"

#include "content/shoes/ShoeAssetError.h"
#include "content/shoes/ShoeLast.h"
#include "content/shoes/TubeMeshBuilder.h"
#include "content/shoes/UvAtlasPacker.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace Vantorra::Content {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr int kAround = 192; // upper and sole samples around the loop (even: the sole caps pair them)
constexpr int kUp = 30;      // upper samples from sole to rim
constexpr float kPi = 3.14159265358979f;

// A position on a surface: on the upper, s runs once round the loop in 0..1 and t rises from sole
// to rim; the tongue reuses the pair for along and across.
struct Param {
    float s = 0.0f;
    float t = 0.0f;
};

using ParamTriangle = std::array<Param, 3>;

// A section's mesh while it is being built, with its unwrapped chart.
struct SectionBuild {
    MeshData mesh;
    // One entry per mesh vertex, in the surface's own length units, so that sections get
    // comparable texture density before packing.
    std::vector<Vector2> chart;
    // One entry per vertex, telling separate charts of one section apart: in the sole, 0 is the
    // wall and 1 the cap.
    std::vector<int> piece;
};

struct UpperRule {
    int section = -1;
    std::function<float(const Param&)> field; // > 0 inside the section
};

// Edge crossing of a field's zero, computed in a fixed endpoint order so both triangles sharing
// the edge get the very same point.
Param Crossing(Param p, float fp, Param q, float fq) {
    // Swapping the ends would round differently, and BuildSurface welds by exact bits, so a
    // last-digit difference would open a crack along the cut.
    if (std::tie(q.s, q.t) < std::tie(p.s, p.t)) {
        std::swap(p, q);
        std::swap(fp, fq);
    }
    // One value is above zero and the other is not, so the divisor cannot be zero and k lies in
    // 0..1. With fp = 0.03 and fq = -0.01, k is 0.75, three quarters of the way to q.
    const float k = fp / (fp - fq);
    // A crossing hard by a corner becomes the corner: the sliver it would cut off is dropped later.
    if (k < 1e-3f) return p;
    if (k > 1.0f - 1e-3f) return q;
    return {p.s + (q.s - p.s) * k, p.t + (q.t - p.t) * k};
}

// Splits a triangle along a field's zero line into the part inside (> 0) and the rest.
void Split(const ParamTriangle& tri, const std::array<float, 3>& f, std::vector<ParamTriangle>& inside,
           std::vector<ParamTriangle>& outside) {
    // Walks the corners in order and puts each crossing into both polygons, so they share the cut
    // edge. Values {1, -1, -1} give three points inside and four outside: one triangle in, two
    // out.
    std::vector<Param> in, out;
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        (f[i] > 0.0f ? in : out).push_back(tri[i]);
        if ((f[i] > 0.0f) != (f[j] > 0.0f)) {
            const Param c = Crossing(tri[i], f[i], tri[j], f[j]);
            in.push_back(c);
            out.push_back(c);
        }
    }
    // Both polygons are convex, so a fan from their first point covers them; fewer than three
    // points add nothing.
    for (std::size_t k = 1; k + 1 < in.size(); ++k)
        inside.push_back({in[0], in[k], in[k + 1]});
    for (std::size_t k = 1; k + 1 < out.size(); ++k)
        outside.push_back({out[0], out[k], out[k + 1]});
}

// Offers a triangle to the rules from `rule` on. The first rule that claims an area keeps it, so
// earlier rules lie on top of later ones, and what is left after the last goes to `fallback`,
// which must then be a valid section index.
void Classify(const ParamTriangle& tri, std::size_t rule, const std::vector<UpperRule>& rules, int fallback,
              std::vector<std::vector<ParamTriangle>>& bySection) {
    if (rule == rules.size()) {
        bySection[fallback].push_back(tri);
        return;
    }
    std::array<float, 3> f{};
    for (int i = 0; i < 3; ++i)
        f[i] = rules[rule].field(tri[i]);
    // A corner exactly on the zero line counts as outside, the same test as in Split, so a
    // triangle that passes neither check has at least one corner on either side.
    const bool allIn = f[0] > 0.0f && f[1] > 0.0f && f[2] > 0.0f;
    const bool allOut = f[0] <= 0.0f && f[1] <= 0.0f && f[2] <= 0.0f;
    if (allIn) {
        bySection[rules[rule].section].push_back(tri);
        return;
    }
    if (allOut) {
        Classify(tri, rule + 1, rules, fallback, bySection);
        return;
    }
    std::vector<ParamTriangle> inside, outside;
    Split(tri, f, inside, outside);
    for (const auto& part : inside)
        bySection[rules[rule].section].push_back(part);
    // The remainder may still cross a later section's border, so its pieces go on separately to
    // the next rule.
    for (const auto& part : outside)
        Classify(part, rule + 1, rules, fallback, bySection);
}

// Maps the loop positions a section covers onto one stretch: the widest empty arc becomes the cut and
// other empty arcs shrink to a small gap, so outer and inner halves of a panel sit side by side.
std::function<float(float)> LoopUnwrap(std::vector<float> values) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    // With fewer than two distinct positions there is no gap to cut at, so positions pass through
    // unchanged.
    if (values.size() < 2) return [](float s) { return s; };
    std::size_t cut = 0;
    // The first candidate is the gap across the loop's end, from the last value round to the
    // first. For 0.1, 0.2, 0.8, 0.9 it is 0.2, but the gap before 0.8 is 0.6, so the cut falls
    // there and 0.8 becomes the start.
    float widest = values.front() + 1.0f - values.back();
    for (std::size_t i = 1; i < values.size(); ++i) {
        if (values[i] - values[i - 1] > widest) {
            widest = values[i] - values[i - 1];
            cut = i;
        }
    }
    const float start = values[cut];
    std::vector<float> unwrapped;
    // Values before the start move one turn on: with start 0.8, 0.1 becomes 0.3 and 0.9 becomes
    // 0.1. Sorting again is needed because the wrapped values now come last.
    for (float v : values)
        unwrapped.push_back(v - start < 0.0f ? v - start + 1.0f : v - start);
    std::sort(unwrapped.begin(), unwrapped.end());
    constexpr float kKeptGap = 0.015f;
    std::vector<float> from{unwrapped.front()}, to{0.0f};
    for (std::size_t i = 1; i < unwrapped.size(); ++i) {
        const float gap = unwrapped[i] - unwrapped[i - 1];
        from.push_back(unwrapped[i]);
        // Neighbouring grid columns are 1/192, about 0.0052, apart, which is under 0.015 and so
        // keeps its true width. An empty arc of 0.2 shrinks to 0.015.
        to.push_back(to.back() + std::min(gap, std::max(kKeptGap, 0.0f)));
    }
    return [start, from, to](float s) {
        float u = s - start;
        // The tolerance keeps a value that rounds just below the start at the start instead of
        // throwing it to the far end. With start 0.8, s = 0 and s = 1 both come out at 0.2, so the
        // chart has no break where the loop closes.
        if (u < -1e-6f) u += 1.0f;
        // Finds the last known position at or below u and carries on from its mapped place at
        // slope 1; a u before the first one uses entry 0.
        auto it = std::upper_bound(from.begin(), from.end(), u);
        std::size_t i = it == from.begin() ? 0 : static_cast<std::size_t>(it - from.begin()) - 1;
        return to[i] + (u - from[i]);
    };
}

// Corner cutting (two rounds), so the lace bends round each eyelet instead of kinking; ends stay put.
std::vector<Vector3> Rounded(std::vector<Vector3> path) {
    // A round turns P points into 2P, so a path of 10 points ends with 40. The path must hold at
    // least one point.
    for (int round = 0; round < 2; ++round) {
        std::vector<Vector3> next{path.front()};
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            next.push_back(Vector3::Lerp(path[i], path[i + 1], 0.25f));
            next.push_back(Vector3::Lerp(path[i], path[i + 1], 0.75f));
        }
        next.push_back(path.back());
        path.swap(next);
    }
    return path;
}

// Packs the exact bits of s and t into one number, so points weld if they are bit for bit equal.
// The ends of the loop, s = 0 and s = 1, therefore stay separate vertices.
std::uint64_t Key(const Param& p) {
    return (static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(p.s)) << 32) |
           std::bit_cast<std::uint32_t>(p.t);
}

// Turns parameter-space triangles into a welded mesh; `point` and `normal` evaluate the surface.
SectionBuild BuildSurface(const std::vector<ParamTriangle>& triangles,
                          const std::function<Vector3(Param)>& point,
                          const std::function<Vector3(Param)>& normal, std::vector<Param>& params) {
    SectionBuild build;
    std::map<std::uint64_t, int> weld;
    for (const auto& tri : triangles) {
        std::array<int, 3> index{};
        for (int k = 0; k < 3; ++k) {
            // The vertex count before insertion is the index a new vertex will get, so the map
            // entry and the mesh agree.
            auto [it, added] = weld.try_emplace(Key(tri[k]), build.mesh.VertexCount());
            if (added) {
                build.mesh.AddVertex(point(tri[k]), normal(tri[k]), Vector2());
                // Grows in step with the mesh, so params[v] belongs to vertex v; the callers rely
                // on this when they write the chart.
                params.push_back(tri[k]);
            }
            index[k] = it->second;
        }
        // The corner normals decide the side the triangle faces, so the order in which Split lists
        // its points does not matter.
        const Vector3 outward =
            build.mesh.normals[index[0]] + build.mesh.normals[index[1]] + build.mesh.normals[index[2]];
        build.mesh.AddTriangleFacing(index[0], index[1], index[2], outward);
    }
    return build;
}

// Holds the state of one build. It keeps a reference to the description, which must outlive it,
// and is meant for a single Run because `upperSections` is added to and not cleared.
class Builder {
public:
    explicit Builder(const ShoeModelDescription& description) : d(description), last(description) {}

    ShoeGeometry Run(const Vector3& centre) {
        ShoeGeometry geometry;
        geometry.modelId = d.modelId;
        geometry.laced = d.laced;
        geometry.centre = centre;

        // One slot per described section, including those that receive nothing; the build steps
        // fill them by section index.
        std::vector<SectionBuild> builds(d.sections.size());
        BuildSole(builds);
        BuildUpper(builds);
        BuildTongue(builds);

        // Catches a section that got no triangles, for instance one hidden by rules before it or a
        // Tongue on a shoe without laces, before its empty chart reaches the packer.
        for (std::size_t i = 0; i < builds.size(); ++i) {
            if (builds[i].mesh.TriangleCount() == 0)
                throw ShoeAssetError(FileName(),
                                     "section " + d.sections[i].name + " covers no part of the shoe");
        }
        // Has to run before the meshes are moved out below, because it writes the texture
        // coordinates into them.
        LayOutAtlas(builds);

        for (std::size_t i = 0; i < builds.size(); ++i) {
            ShoeSectionGeometry section;
            section.name = d.sections[i].name;
            section.targetColourId = d.sections[i].colourId;
            section.paintMesh = std::move(builds[i].mesh);
            section.paintMesh.name = section.name;
            section.islandTexels = islands[i];
            // Texels become fractions of the atlas: an island 256 texels wide covers 0.25 of the
            // 1024.
            const float size = static_cast<float>(ShoeGeometry::AtlasSize);
            section.uvIsland = engine::Rect(islands[i].x / size, islands[i].y / size, islands[i].width / size,
                                            islands[i].height / size);
            geometry.sections.push_back(std::move(section));
        }

        // Centre the shoe's own box on the requested point before anything is derived from the
        // meshes, so windings are decided on the final coordinates.
        MeshData all;
        for (const auto& section : geometry.sections)
            all.Append(section.paintMesh);
        const Vector3 offset = centre - all.ComputeBounds().center;
        // The merged mesh moves along too, since the final bounds start from it.
        all.Translate(offset);
        for (auto& section : geometry.sections) {
            section.paintMesh.Translate(offset);
            section.paintMesh.ReorientToNormals();
            // Copied after the move and the reorientation, so a hit on the collider has the same
            // triangles and texture coordinates as the painted mesh.
            section.colliderMesh = section.paintMesh;
            section.colliderMesh.name = section.name;
        }
        // From here on the parts are read off the centred sections. The last still answers in its
        // own uncentred space, which is why the laces need `offset`.
        BuildLining(geometry);
        if (d.laced) BuildLaces(geometry, offset);

        BuildBoxingColliders(geometry);
        // Laces and bows widen the bounds, so their middle can lie away from `centre`. The lining
        // sits just inside the outer faces and is left out.
        MeshData everything = all;
        everything.Append(geometry.laces);
        for (const auto& bow : geometry.bows)
            everything.Append(bow);
        geometry.bounds = everything.ComputeBounds();
        return geometry;
    }

private:
    // The name used in error messages: the source file if known, otherwise the model id.
    std::string FileName() const { return d.sourceFile.empty() ? d.modelId : d.sourceFile; }

    int SectionIndex(const std::string& name) const {
        for (std::size_t i = 0; i < d.sections.size(); ++i)
            if (d.sections[i].name == name) return static_cast<int>(i);
        // Signals a section the model does not have; callers must test it before indexing unless
        // the section is required.
        return -1;
    }

    // Fixed sizes below are given for a shoe 0.3 long and grow with it: a length of 0.27 gives
    // 0.9.
    float Scale() const { return d.length / 0.3f; }

    // --- sole ---------------------------------------------------------------------------------

    Vector3 Band(float s, float y, float h, float bulge) const {
        Vector3 p = last.SolePoint(s, y);
        // The sine is zero at h = 0 and h = 1, so the bulge leaves both edges in place and they
        // still meet the neighbouring band and the cap. With bulge 0.025 the middle is pushed out
        // by a factor of 1.025.
        const float k = 1.0f + bulge * std::sin(kPi * h);
        return {p.x * k, p.y, p.z * k};
    }

    // A wall band of the sole between two heights at each position, with optional outward bulge.
    void AddSoleBand(SectionBuild& build, int piece, int rows, const std::function<float(float)>& bottom,
                     const std::function<float(float)>& top, float bulge) const {
        const int first = build.mesh.VertexCount();
        const float perimeter = last.SolePerimeter();
        // The last column repeats the first in space but has s = 1, so the chart can run to the
        // full perimeter instead of folding back to 0.
        for (int i = 0; i <= kAround; ++i) {
            const float s = static_cast<float>(i) / kAround;
            const float ux = last.UxOfS(s);
            const float y0 = bottom(ux), y1 = top(ux);
            for (int j = 0; j <= rows; ++j) {
                const float h = static_cast<float>(j) / rows;
                const float y = y0 + (y1 - y0) * h;
                // The tangent along the loop comes from points on either side, clamped at the ends
                // where s cannot go further. Its length does not matter because it is normalised
                // before the cross product.
                const float e = 1e-3f;
                const Vector3 ds =
                    Band(std::min(1.0f, s + e), y, h, bulge) - Band(std::max(0.0f, s - e), y, h, bulge);
                const float hh = std::min(1.0f, h + 0.05f), hl = std::max(0.0f, h - 0.05f);
                const Vector3 dh =
                    Band(s, y0 + (y1 - y0) * hh, hh, bulge) - Band(s, y0 + (y1 - y0) * hl, hl, bulge);
                Vector3 n = Vector3::Cross((dh / (hh - hl)).normalized(), (ds / (2.0f * e)).normalized())
                                .normalized();
                // Where the tangents give no usable direction, the normal points back along -x
                // instead of staying zero.
                if (n.sqrMagnitude() < 0.5f) n = Vector3(-1.0f, 0.0f, 0.0f);
                build.mesh.AddVertex(Band(s, y, h, bulge), n, Vector2());
                // Distance round the sole and height above the band's lower edge, which unrolls
                // the wall as a strip.
                build.chart.push_back(Vector2(s * perimeter, y - y0));
                build.piece.push_back(piece);
            }
        }
        const int ring = rows + 1;
        for (int i = 0; i < kAround; ++i) {
            for (int j = 0; j < rows; ++j) {
                // Vertices are stored column by column, rows + 1 to a column: a and b are one
                // above the other, c and e are their neighbours in the next column.
                const int a = first + i * ring + j, b = a + 1, c = a + ring, e = c + 1;
                const Vector3 out = build.mesh.normals[a] + build.mesh.normals[e];
                build.mesh.AddTriangleFacing(a, c, e, out);
                build.mesh.AddTriangleFacing(a, e, b, out);
            }
        }
    }

    // A flat-ish cap over the sole's outline at height y(ux), facing up or down.
    void AddSoleCap(SectionBuild& build, int piece, const std::function<float(float)>& height,
                    bool up) const {
        const int first = build.mesh.VertexCount();
        // Walks the outline from s = 0 to 0.5 and pairs each sample with its opposite at 1 - s.
        // The pairs are 0 and 1 at the start and twice 0.5 at the end, so the strip closes to a
        // point at both ends.
        const int half = kAround / 2;
        for (int i = 0; i <= half; ++i) {
            for (int side = 0; side < 2; ++side) {
                const float s =
                    side == 0 ? static_cast<float>(i) / kAround : 1.0f - static_cast<float>(i) / kAround;
                const float ux = last.UxOfS(s);
                // ux is a fraction of the shoe's length, so a step of 0.02 is multiplied by the
                // length to give rise over run. A cap that rises toward +x gets a normal leaning
                // toward -x.
                const float slope =
                    (height(std::min(1.0f, ux + 0.01f)) - height(std::max(0.0f, ux - 0.01f))) /
                    (0.02f * d.length);
                Vector3 n = Vector3(-slope, 1.0f, 0.0f).normalized();
                if (!up) n = -n;
                const Vector3 p = last.SolePoint(s, height(ux));
                build.mesh.AddVertex(p, n, Vector2());
                // The chart is the plan view, which is close to true size because the cap is
                // nearly level.
                build.chart.push_back(Vector2(p.x, p.z));
                build.piece.push_back(piece);
            }
        }
        for (int i = 0; i < half; ++i) {
            // Left and right samples alternate, so a rung is two neighbouring vertices and the
            // next rung starts two further on.
            const int l0 = first + 2 * i, m0 = l0 + 1, l1 = l0 + 2, m1 = l0 + 3;
            const Vector3 out = up ? Vector3::up() : Vector3::down();
            build.mesh.AddTriangleFacing(l0, l1, m1, out);
            build.mesh.AddTriangleFacing(l0, m1, m0, out);
        }
    }

    // Needs both an Outsole and a Midsole in the description, as their indices are used directly.
    void BuildSole(std::vector<SectionBuild>& builds) const {
        const int outsole = SectionIndex("Outsole");
        const int midsole = SectionIndex("Midsole");
        // The outsole's share of the sole's height. The clamp leaves both bands some height, so
        // neither loses its wall.
        const float fraction = std::clamp(d.sections[outsole].Param("thickness", 0.3f), 0.08f, 0.92f);
        auto bottom = [this](float ux) { return last.SoleBottomY(ux); };
        auto top = [this](float ux) { return last.SoleTopY(ux); };
        // Both bands use this same line, so the outsole's upper edge and the midsole's lower edge
        // coincide. With bottom 0, top 0.03 and fraction 0.3 it runs at 0.009.
        auto split = [this, fraction](float ux) {
            const float b = last.SoleBottomY(ux);
            return b + (last.SoleTopY(ux) - b) * fraction;
        };
        AddSoleBand(builds[outsole], 0, 3, bottom, split, 0.0f);
        // The outsole is closed below and the midsole above; the joint between them lies inside
        // the sole and gets no cap.
        AddSoleCap(builds[outsole], 1, bottom, false);
        AddSoleBand(builds[midsole], 0, 6, split, top, 0.025f);
        AddSoleCap(builds[midsole], 1, top, true);
    }

    // --- upper --------------------------------------------------------------------------------

    struct Point {
        float ux; // along the shoe from the point's own x
        float a;  // position along the loop, heel 0 .. toe 1
        float hy; // height above the sole / upper height
        float t;
    };

    // Translates surface parameters into the measures the section rules use. The upper leans
    // inwards, so ux is taken from the point's real x and can differ from `a`, which depends on s
    // alone. With length 0.3, x = 0.09 gives (0.09 + 0.15) / 0.3 = 0.8.
    Point At(const Param& p) const {
        const Vector3 v = last.Upper(p.s, p.t);
        const float ux = std::clamp((v.x + 0.5f * d.length) / d.length, 0.0f, 1.0f);
        return {ux, last.UxOfS(p.s), (v.y - last.SoleTopY(ux)) / last.UpperHeight(), p.t};
    }

    // Rules come in the order of KnownSections, which sets their priority in Classify whatever the
    // order in the model. `fallback` becomes Quarter, or Vamp where there is no Quarter, so the
    // model needs at least one of them.
    std::vector<UpperRule> UpperRules(int& fallback) const {
        std::vector<UpperRule> rules;
        // Splits the rim band between Collar behind and Eyestay in front. Without laces it is 2,
        // past the largest `a` of 1, so the collar runs all the way round and an eyestay would get
        // nothing.
        const float laceFront = d.laced ? d.laceStart + 0.02f : 2.0f;
        for (const std::string& name : ShoeModelDescription::KnownSections()) {
            const int index = SectionIndex(name);
            if (index < 0) continue;
            const ShoeSectionDescription& sd = d.sections[index];
            std::function<float(const Point&)> f;
            if (name == "Collar") {
                // Taking the smaller of two fields means both must be above zero. The default
                // width 0.2 keeps the part with t above 0.8. The numbers are captured by copy
                // because the rule outlives this loop pass.
                const float w = sd.Param("width", 0.2f);
                f = [=](const Point& p) { return std::min(p.t - (1.0f - w), laceFront - p.a); };
            } else if (name == "Eyestay") {
                const float w = sd.Param("width", 0.24f);
                f = [=](const Point& p) { return std::min(p.t - (1.0f - w), p.a - laceFront); };
            } else if (name == "ToeCap") {
                // With the defaults the border lies at ux 0.74 at the sole and reaches 0.8 at full
                // upper height.
                const float start = sd.Param("start", 0.8f), slant = sd.Param("slant", 0.06f);
                // Reaches back along the sole by `slant` and rounds up over the toe.
                f = [=](const Point& p) { return p.ux - (start - slant * (1.0f - p.hy) * (1.0f - p.hy)); };
            } else if (name == "HeelCounter") {
                // With the defaults the border lies at ux 0.30 at the sole and draws back to 0.22
                // at full upper height.
                const float end = sd.Param("end", 0.22f), slant = sd.Param("slant", 0.08f);
                // Reaches forward along the sole by `slant`, curving up to the collar.
                f = [=](const Point& p) { return (end + slant * (1.0f - p.hy) * (1.0f - p.hy)) - p.ux; };
            } else if (name == "SidePanel") {
                // Keeping `to` at least 0.05 past `from` stops the two end conditions from
                // excluding each other, which would leave the panel empty.
                const float from = sd.Param("from", 0.28f),
                            to = std::max(from + 0.05f, sd.Param("to", 0.72f));
                const float height = sd.Param("height", 0.35f), slope = sd.Param("slope", 0.3f);
                const float thickness = sd.Param("thickness", 0.24f);
                // A straight band across the side with its ends cut square.
                f = [=](const Point& p) {
                    // With the defaults the centre line climbs from 0.35 at ux 0.28 to 0.482 at ux
                    // 0.72, and the band reaches 0.12 to either side of it.
                    const float centreLine = height + slope * (p.ux - from);
                    return std::min({0.5f * thickness - std::abs(p.hy - centreLine), p.ux - from, to - p.ux});
                };
            } else if (name == "Vamp") {
                if (SectionIndex("Quarter") < 0) {
                    fallback = index;
                    continue;
                }
                const float start = sd.Param("start", 0.58f);
                f = [=](const Point& p) { return p.ux - start; };
            } else if (name == "Quarter") {
                fallback = index;
                continue;
            } else {
                continue; // sole and tongue are built apart from the upper
            }
            // Captures this Builder, so the rules may be used as long as it lives.
            rules.push_back({index, [this, f](const Param& p) { return f(At(p)); }});
        }
        return rules;
    }

    // Cuts the grid over the upper into sections by the rules, then meshes and charts them one at
    // a time. The sole is already in `builds` and stays untouched, because no rule or fallback
    // points at it.
    void BuildUpper(std::vector<SectionBuild>& builds) {
        int fallback = -1;
        const std::vector<UpperRule> rules = UpperRules(fallback);
        std::vector<std::vector<ParamTriangle>> bySection(d.sections.size());
        for (int i = 0; i < kAround; ++i) {
            for (int j = 0; j < kUp; ++j) {
                // Shared corners are computed by the same division in neighbouring cells, so their
                // bits match and they weld.
                const Param p00{static_cast<float>(i) / kAround, static_cast<float>(j) / kUp};
                const Param p10{static_cast<float>(i + 1) / kAround, p00.t};
                const Param p01{p00.s, static_cast<float>(j + 1) / kUp};
                const Param p11{p10.s, p01.t};
                Classify({p00, p10, p11}, 0, rules, fallback, bySection);
                Classify({p00, p11, p01}, 0, rules, fallback, bySection);
            }
        }
        for (std::size_t k = 0; k < bySection.size(); ++k) {
            if (bySection[k].empty()) continue;
            std::vector<Param> params;
            SectionBuild build = BuildSurface(
                bySection[k], [this](Param p) { return last.Upper(p.s, p.t); },
                [this](Param p) { return last.UpperNormal(p.s, p.t); }, params);
            // Chart: loop position and rise, each scaled by the section's mean surface speed.
            std::vector<float> loop;
            // UpperSpeed gives length per unit of s and t. One average per direction keeps the
            // chart's grid lines straight: an unwrapped width of 0.25 at a mean speed of 0.6
            // becomes 0.15 long. `params` cannot be empty here, as the section has triangles.
            float speedS = 0.0f, speedT = 0.0f;
            for (const Param& p : params) {
                loop.push_back(p.s);
                const Vector3 speed = last.UpperSpeed(p.s, p.t);
                speedS += speed.x;
                speedT += speed.y;
            }
            speedS /= params.size();
            speedT /= params.size();
            const auto unwrap = LoopUnwrap(loop);
            for (const Param& p : params) {
                build.chart.push_back(Vector2(unwrap(p.s) * speedS, p.t * speedT));
                build.piece.push_back(0);
            }
            // Remembered for BuildLining, which makes inner faces for these sections and not for
            // the sole.
            upperSections.push_back(static_cast<int>(k));
            builds[k] = std::move(build);
        }
    }

    // Meshes the tongue on its own grid, since it lies under the throat and is not cut from the
    // upper. Shoes without laces get none.
    void BuildTongue(std::vector<SectionBuild>& builds) {
        const int index = SectionIndex("Tongue");
        if (index < 0 || !d.laced) return;
        constexpr int kAlong = 36, kAcross = 14;
        std::vector<ParamTriangle> triangles;
        for (int i = 0; i < kAlong; ++i) {
            for (int j = 0; j < kAcross; ++j) {
                // s carries q (along), t carries w mapped to 0..1 (across).
                const Param p00{static_cast<float>(i) / kAlong, static_cast<float>(j) / kAcross};
                const Param p10{static_cast<float>(i + 1) / kAlong, p00.t};
                const Param p01{p00.s, static_cast<float>(j + 1) / kAcross};
                const Param p11{p10.s, p01.t};
                triangles.push_back({p00, p10, p11});
                triangles.push_back({p00, p11, p01});
            }
        }
        std::vector<Param> params;
        // t runs 0..1 across, while the last expects -1..1, hence 2t - 1 here and below.
        SectionBuild build = BuildSurface(
            triangles, [this](Param p) { return last.Tongue(p.s, 2.0f * p.t - 1.0f); },
            [this](Param p) { return last.TongueNormal(p.s, 2.0f * p.t - 1.0f); }, params);
        float speedQ = 0.0f, speedW = 0.0f;
        for (const Param& p : params) {
            const Vector3 speed = last.TongueSpeed(p.s, 2.0f * p.t - 1.0f);
            speedQ += speed.x;
            // A unit of t spans two units of the last's cross position, so the length per unit of
            // t is twice the speed given.
            speedW += speed.y * 2.0f;
        }
        speedQ /= params.size();
        speedW /= params.size();
        for (const Param& p : params) {
            // Across goes to the chart's horizontal and along to its vertical, so the tongue
            // stands upright in the texture.
            build.chart.push_back(Vector2(p.t * speedW, p.s * speedQ));
            build.piece.push_back(0);
        }
        upperSections.push_back(index);
        builds[index] = std::move(build);
    }

    // --- atlas, lining, laces, colliders -------------------------------------------------------

    void LayOutAtlas(std::vector<SectionBuild>& builds) {
        std::vector<UvAtlasPacker::Chart> charts(builds.size());
        for (std::size_t i = 0; i < builds.size(); ++i) {
            charts[i].coordinates = builds[i].chart;
            charts[i].pieces = builds[i].piece;
        }
        UvAtlasPacker packer(ShoeGeometry::AtlasSize, ShoeGeometryBuilder::IslandMargin);
        try {
            packer.Pack(charts);
        } catch (const std::runtime_error& error) {
            // Rethrown with the model's file name, so a failed packing can be traced to the model
            // that caused it.
            throw ShoeAssetError(FileName(), error.what());
        }
        islands.clear();
        for (std::size_t i = 0; i < builds.size(); ++i) {
            builds[i].mesh.uvs = charts[i].uvs;
            islands.push_back(charts[i].islandTexels);
        }
    }

    void BuildLining(ShoeGeometry& geometry) const {
        geometry.lining.name = "Lining";
        // A small step inwards, so lining and outer faces do not lie in the same plane and
        // flicker.
        const float inset = 0.0005f * Scale();
        MeshData& lining = geometry.lining;
        for (int index : upperSections) {
            const MeshData& outer = geometry.sections[index].paintMesh;
            const int base = lining.VertexCount();
            for (std::size_t v = 0; v < outer.positions.size(); ++v)
                lining.AddVertex(outer.positions[v] - outer.normals[v] * inset, -outer.normals[v],
                                 outer.uvs[v]);
            for (std::size_t i = 0; i + 2 < outer.triangles.size(); i += 3) {
                const int a = base + outer.triangles[i], b = base + outer.triangles[i + 1],
                          c = base + outer.triangles[i + 2];
                // Two corners are swapped and the flipped normals passed on, so the triangle faces
                // the foot.
                lining.AddTriangleFacing(a, c, b, lining.normals[a] + lining.normals[b] + lining.normals[c]);
            }
        }
    }

    // Finds the point on the upper a fixed distance below the rim, at position `a` on the given
    // side. The result is in the last's uncentred space.
    Vector3 EyeletPoint(float a, float side, Vector3& normal) const {
        const float s = last.SOfUx(a, side);
        const Vector3 rim = last.Upper(s, 1.0f);
        const float inset = 0.0065f * Scale();
        float lo = 0.5f, hi = 1.0f;
        // Halves the range of t until the straight distance to the rim equals the inset; 30
        // halvings shrink 0.5 below what a float can tell apart here. If even t = 0.5 is nearer
        // than the inset, the result stays at 0.5.
        for (int i = 0; i < 30; ++i) {
            const float mid = 0.5f * (lo + hi);
            if (Vector3::Distance(last.Upper(s, mid), rim) > inset)
                lo = mid;
            else
                hi = mid;
        }
        normal = last.UpperNormal(s, lo);
        return last.Upper(s, lo);
    }

    void BuildLaces(ShoeGeometry& geometry, const Vector3& offset) const {
        // At least one eyelet per side is needed, because the knot and the path read eyelets 0 and
        // n.
        const int n = d.eyeletsPerSide;
        // Eyelet 0 sits a little in front of where the lacing starts: laceStart 0.5 gives 0.545,
        // and six eyelets then step by 0.077 to 0.93. A lone eyelet stays at the first position.
        const float top = d.laceStart + 0.09f * (1.0f - d.laceStart);
        const float bottom = 0.93f;
        for (int row = 0; row < 2; ++row) {
            const float side = row == 0 ? 1.0f : -1.0f; // wearer's left row on +z
            // The left row takes indices 0..n-1 and the right row n..2n-1, the numbering
            // DefaultLaceOrder and MirrorToLeft count on.
            for (int k = 0; k < n; ++k) {
                const float a = top + (bottom - top) * k / std::max(1, n - 1);
                EyeletTransform eyelet;
                eyelet.name = std::string(row == 0 ? "Eyelet_L" : "Eyelet_R") + std::to_string(k);
                eyelet.position = EyeletPoint(a, side, eyelet.normal) + offset;
                eyelet.rotation = engine::Quaternion::FromToRotation(Vector3::up(), eyelet.normal);
                geometry.eyelets.push_back(eyelet);
            }
        }
        geometry.laceOrder = ShoeGeometryBuilder::DefaultLaceOrder(n);

        const float radius = 0.0017f * Scale();
        // The lace dips into each eyelet's hole and comes out lying on the upper; between eyelets it
        // runs close over the throat instead of arching above it.
        auto lifted = [&](int index) {
            const EyeletTransform& e = geometry.eyelets[index];
            return e.position + e.normal * (0.6f * radius);
        };
        auto inHole = [&](int index) {
            const EyeletTransform& e = geometry.eyelets[index];
            return e.position - e.normal * (0.8f * radius);
        };
        // The knot sits midway between the first pair of eyelets and slightly raised; the lace
        // starts and ends here, and the bows grow from it.
        const Vector3 knot = (lifted(0) + lifted(n)) * 0.5f + Vector3::up() * (0.003f * Scale());
        std::vector<Vector3> path{knot};
        const std::vector<int>& order = geometry.laceOrder;
        // Six eyelets a side give 12 stops and 11 segments: 0 to 4 lead toward the toe, 5 joins
        // the last pair, and 6 to 10 return. 11 / 2 is 5, so the raised height starts at segment
        // 6.
        const auto segments = static_cast<int>(order.size()) - 1;
        path.push_back(inHole(order.front()));
        for (int i = 0; i < segments; ++i) {
            const Vector3 a = lifted(order[i]);
            const Vector3 b = lifted(order[i + 1]);
            const Vector3 lift =
                (geometry.eyelets[order[i]].normal + geometry.eyelets[order[i + 1]].normal + Vector3::up())
                    .normalized();
            // The way back up crosses over the way down.
            const float height = 1.0f * radius + (i > segments / 2 ? 2.2f * radius : 0.0f);
            // Skips both ends, which are already set by the points in the holes; the sine makes
            // the arc zero there and highest halfway.
            for (int k = 1; k < 12; ++k) {
                const float tau = k / 12.0f;
                path.push_back(Vector3::Lerp(a, b, tau) + lift * (height * std::sin(kPi * tau)));
            }
            path.push_back(inHole(order[i + 1]));
        }
        path.push_back(knot);
        geometry.laces.name = "Laces";
        TubeMeshBuilder::AddTube(geometry.laces, Rounded(path), radius, 7);
        // Done after the tube is complete, so the windings follow the final normals.
        geometry.laces.ReorientToNormals();

        for (int b = 0; b < 2; ++b) {
            const float side = b == 0 ? 1.0f : -1.0f;
            MeshData bow;
            bow.name = b == 0 ? "Bow_L" : "Bow_R";
            const Vector3 d1 = Vector3(-0.25f, 0.45f, side).normalized();
            // Made perpendicular to d1, so the loop is flat and its width is not skewed.
            const Vector3 d2 = Vector3::ProjectOnPlane(Vector3(1.0f, 0.5f, 0.0f), d1).normalized();
            const float length = 0.03f * Scale(), width = 0.016f * Scale();
            std::vector<Vector3> loop;
            for (int k = 0; k <= 28; ++k) {
                const float phi = 2.0f * kPi * k / 28.0f;
                // The reach along d1 goes from 0 to the full length at phi = pi and back, so the
                // loop starts and ends in the knot. The sideways term is zero at those points and
                // changes sign between them, which opens the loop.
                loop.push_back(knot + d1 * (length * 0.5f * (1.0f - std::cos(phi))) +
                               d2 * (width * std::sin(phi) * 0.5f * (1.0f - std::cos(phi))));
            }
            TubeMeshBuilder::AddTube(bow, loop, radius, 7);
            std::vector<Vector3> tail;
            // The loose end goes out evenly but drops with the square of tau: halfway it has
            // fallen a quarter of its total drop, so it hangs in a curve.
            const Vector3 out = Vector3(0.35f, 0.1f, side).normalized();
            for (int k = 0; k <= 10; ++k) {
                const float tau = k / 10.0f;
                tail.push_back(knot + out * (0.035f * Scale() * tau) +
                               Vector3::down() * (0.02f * Scale() * tau * tau));
            }
            TubeMeshBuilder::AddTube(bow, tail, radius, 7);
            bow.ReorientToNormals();
            geometry.bows.push_back(std::move(bow));
        }
    }

    // Fits upright boxes round the sole and round the front and rear halves of the rest. Laces and
    // bows are left out, so they do not enlarge the boxes.
    void BuildBoxingColliders(ShoeGeometry& geometry) const {
        // Used as plain point lists here; the meshes get positions and no triangles.
        MeshData sole, front, back;
        // The sections are already centred, so this x halves the shoe's length and the half toward
        // +x is the forefoot.
        const float split = geometry.centre.x;
        for (const auto& section : geometry.sections) {
            const bool isSole = section.name == "Outsole" || section.name == "Midsole";
            for (const Vector3& p : section.paintMesh.positions) {
                if (isSole)
                    sole.positions.push_back(p);
                else
                    (p.x >= split ? front : back).positions.push_back(p);
            }
        }
        auto box = [](const char* name, const MeshData& points) {
            const engine::Bounds b = points.ComputeBounds();
            return ColliderBox{name, b.center, b.size(), engine::Quaternion::identity()};
        };
        geometry.boxingColliders.push_back(box("Sole", sole));
        // A half without points has no bounds to make a box from. The sole needs no such test,
        // because Run has already rejected empty sections.
        if (!front.positions.empty()) geometry.boxingColliders.push_back(box("Forefoot", front));
        if (!back.positions.empty()) geometry.boxingColliders.push_back(box("Rearfoot", back));
    }

    const ShoeModelDescription& d;
    ShoeLast last;
    // Atlas rectangles in texels, by section index; set by LayOutAtlas and read when Run fills in
    // the sections.
    std::vector<engine::Rect> islands;
    std::vector<int> upperSections;
};

} // namespace

ShoeGeometry ShoeGeometryBuilder::Build(const ShoeModelDescription& description, const Vector3& centre) {
    return Builder(description).Run(centre);
}

// Lists eyelets in a zigzag that visits all 2n once, starting at the right row's first and ending
// at the left row's first. For n = 4 it gives 4, 1, 6, 3 and back 7, 2, 5, 0; n = 0 gives an empty
// list.
std::vector<int> ShoeGeometryBuilder::DefaultLaceOrder(int eyeletsPerSide) {
    const int n = eyeletsPerSide;
    std::vector<int> order;
    for (int k = 0; k < n; ++k)
        order.push_back(k % 2 == 0 ? n + k : k);
    // Back up on the opposite row of each pair, so every rung is crossed once each way.
    for (int k = n - 1; k >= 0; --k)
        order.push_back(k % 2 == 0 ? k : n + k);
    return order;
}

// Reflects a copy across the plane z = centre.z, so the result keeps its centre and texture
// layout. Applied to a left shoe, it gives a right one.
ShoeGeometry ShoeGeometryBuilder::MirrorToLeft(const ShoeGeometry& right) {
    ShoeGeometry left = right;
    left.isLeft = !right.isLeft;
    const float plane = right.centre.z;
    for (auto& section : left.sections) {
        section.paintMesh.MirrorZ(plane);
        section.colliderMesh.MirrorZ(plane);
    }
    left.lining.MirrorZ(plane);
    left.laces.MirrorZ(plane);
    for (auto& bow : left.bows)
        bow.MirrorZ(plane);
    // Reflection moves the bow on +z to -z, so the two change places and index 0 is again the one
    // on +z.
    if (left.bows.size() == 2) {
        std::swap(left.bows[0], left.bows[1]);
        left.bows[0].name = "Bow_L";
        left.bows[1].name = "Bow_R";
    }

    // Reflect the eyelets, then swap the rows so each keeps the wearer's side in its name.
    const std::size_t n = left.eyelets.size() / 2;
    std::vector<EyeletTransform> eyelets = left.eyelets;
    for (std::size_t i = 0; i < eyelets.size(); ++i) {
        // New eyelet i is the reflection of its partner in the other row: with six a side, 0 comes
        // from old 6 but keeps the name of old 0.
        EyeletTransform e = right.eyelets[i < n ? i + n : i - n];
        e.name = right.eyelets[i].name;
        e.position.z = 2.0f * plane - e.position.z;
        e.normal.z = -e.normal.z;
        // A quaternion cannot hold a reflection, so the rotation is made afresh from the reflected
        // normal, as in BuildLaces.
        e.rotation = engine::Quaternion::FromToRotation(Vector3::up(), e.normal);
        eyelets[i] = e;
    }
    left.eyelets = std::move(eyelets);
    // The reflected lace passes the same physical eyelets, which now have the other row's numbers.
    // With n = 4, the order 4, 1, 6, 3 becomes 0, 5, 2, 7.
    for (int& index : left.laceOrder)
        index = index < static_cast<int>(n) ? index + static_cast<int>(n) : index - static_cast<int>(n);
    for (auto& box : left.boxingColliders) {
        box.center.z = 2.0f * plane - box.center.z;
        // Reflecting in z reverses turns about x and y and keeps turns about z, so those two parts
        // change sign. The box sizes stay as they are.
        box.rotation = engine::Quaternion(-box.rotation.x, -box.rotation.y, box.rotation.z, box.rotation.w);
    }
    engine::Vector3 lo = left.bounds.min(), hi = left.bounds.max();
    // Reflection swaps the near and far ends, so the old maximum gives the new minimum: about
    // plane 0, z from -0.03 to 0.05 becomes -0.05 to 0.03.
    left.bounds.SetMinMax({lo.x, lo.y, 2.0f * plane - hi.z}, {hi.x, hi.y, 2.0f * plane - lo.z});
    return left;
}

} // namespace Vantorra::Content
