/*
 * Rasterises a shoe in software with an orthographic view. Render gathers the sections, lining and
 * optional laces as coloured layers, turns their vertices into view space, fits the extents to the
 * padded image, then fills each front-facing triangle pixel by pixel against a depth buffer.
 * RenderTargets and the overload without options only prepare arguments for that one routine.
 */
#include "content/shoes/ReferenceImageRenderer.h"

#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vantorra::Content {

using engine::Color;
using engine::Vector3;

namespace {

// Points into the ShoeGeometry passed to Render without owning the mesh, so a layer must not
// outlive that call.
struct Layer {
    const MeshData* mesh;
    Color colour;
};

} // namespace

RgbaImage ReferenceImageRenderer::Render(const ShoeGeometry& geometry,
                                         const std::map<std::string, Color>& colours) {
    return Render(geometry, colours, Options{});
}

RgbaImage ReferenceImageRenderer::RenderTargets(const ShoeGeometry& geometry,
                                                const std::function<Color(const std::string&)>& colourOfId,
                                                const Options& options) {
    std::map<std::string, Color> colours;
    // Colours are keyed by section name, so sections sharing a name would share the last colour
    // written.
    for (const auto& section : geometry.sections)
        colours[section.name] = colourOfId(section.targetColourId);
    return Render(geometry, colours, options);
}

RgbaImage ReferenceImageRenderer::Render(const ShoeGeometry& geometry,
                                         const std::map<std::string, Color>& colours,
                                         const Options& options) {
    RgbaImage image;
    // At least one pixel each way keeps the buffers from being empty, whatever the options ask
    // for.
    image.width = std::max(1, options.width);
    image.height = std::max(1, options.height);
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, engine::Color32(0, 0, 0, 0));

    std::vector<Layer> layers;
    for (const auto& section : geometry.sections) {
        auto it = colours.find(section.name);
        layers.push_back({&section.paintMesh, it == colours.end() ? options.fallbackColour : it->second});
    }
    layers.push_back({&geometry.lining, options.liningColour});
    if (options.drawLaces) {
        layers.push_back({&geometry.laces, options.laceColour});
        for (const auto& bow : geometry.bows)
            layers.push_back({&bow, options.laceColour});
    }

    // View space: the camera looks along +z after turning the world by the inverse view rotation.
    const engine::Quaternion view =
        engine::Quaternion::Inverse(engine::Quaternion::Euler(options.pitch, options.yaw, 0.0f));
    // The centre is subtracted before turning, so the shoe rotates about its own middle and not
    // about the world origin.
    auto toView = [&](const Vector3& p) { return view * (p - geometry.centre); };

    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = -minX, maxY = -minX;
    // The extents cover every layer, not just the sections, so switching the laces off can change
    // the scale of the whole picture.
    for (const Layer& layer : layers) {
        for (const Vector3& p : layer.mesh->positions) {
            const Vector3 v = toView(p);
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y);
            maxY = std::max(maxY, v.y);
        }
    }
    // Without vertices the minimum stays above the maximum, and the fully transparent image is
    // returned. The same test keeps the divisions for the scale away from zero.
    if (maxX <= minX || maxY <= minY) return image;
    const float usableW = image.width * (1.0f - 2.0f * options.padding);
    const float usableH = image.height * (1.0f - 2.0f * options.padding);
    // The smaller ratio fits both directions without distortion. At 512 pixels and 0.06 padding
    // 450.56 are usable; extents of 0.30 by 0.15 give about 1502 and 3004 pixels per unit, so the
    // width decides.
    const float scale = std::min(usableW / (maxX - minX), usableH / (maxY - minY));
    // Puts the middle of the extents on the middle of the image. Neither axis is flipped, since
    // row 0 is the bottom row.
    const float offsetX = 0.5f * image.width - 0.5f * (minX + maxX) * scale;
    const float offsetY = 0.5f * image.height - 0.5f * (minY + maxY) * scale;

    std::vector<float> depth(image.pixels.size(), std::numeric_limits<float>::max());
    const Vector3 light = Vector3(-0.35f, 0.75f, -0.55f).normalized(); // toward the light, view space
    const float shading = std::clamp(options.shading, 0.0f, 1.0f);

    for (const Layer& layer : layers) {
        const MeshData& mesh = *layer.mesh;
        for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
            const Vector3 a = toView(mesh.positions[mesh.triangles[i]]);
            const Vector3 b = toView(mesh.positions[mesh.triangles[i + 1]]);
            const Vector3 c = toView(mesh.positions[mesh.triangles[i + 2]]);
            // Scaled up before normalising: a millimetre triangle's raw cross product is below the
            // zero threshold of Normalize.
            const Vector3 faceNormal = (Vector3::Cross(b - a, c - a) * 1e6f).normalized();
            // Front faces are clockwise on screen, so their normals point back at the camera (-z).
            if (faceNormal.z >= 0.0f) continue;
            const float lambert = std::max(0.0f, Vector3::Dot(faceNormal, light));
            // With shading 0.35, a face turned away from the light keeps 0.65 of its colour and
            // one facing it squarely keeps all of it.
            const float k = 1.0f - shading + shading * lambert;
            const engine::Color32 colour(
                Color(layer.colour.r * k, layer.colour.g * k, layer.colour.b * k, 1.0f));

            const float ax = a.x * scale + offsetX, ay = a.y * scale + offsetY;
            const float bx = b.x * scale + offsetX, by = b.y * scale + offsetY;
            const float cx = c.x * scale + offsetX, cy = c.y * scale + offsetY;
            // Twice the signed area on screen. It is negative for the front faces that get this
            // far, and so are the edge terms of a point inside, so dividing by it makes the
            // weights positive there.
            const float area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
            if (std::abs(area) < 1e-9f) continue;
            // The pixel range is clipped to the image, so the buffer index below stays in bounds
            // even when padding is negative and the shoe overflows the picture.
            const int x0 = std::max(0, static_cast<int>(std::floor(std::min({ax, bx, cx}))));
            const int x1 = std::min(image.width - 1, static_cast<int>(std::ceil(std::max({ax, bx, cx}))));
            const int y0 = std::max(0, static_cast<int>(std::floor(std::min({ay, by, cy}))));
            const int y1 = std::min(image.height - 1, static_cast<int>(std::ceil(std::max({ay, by, cy}))));
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    // Coverage is sampled at the pixel's centre, hence the half.
                    const float px = x + 0.5f, py = y + 0.5f;
                    const float w0 = ((cx - bx) * (py - by) - (cy - by) * (px - bx)) / area;
                    const float w1 = ((ax - cx) * (py - cy) - (ay - cy) * (px - cx)) / area;
                    const float w2 = 1.0f - w0 - w1;
                    // A weight of exactly zero passes, so neighbouring triangles leave no gap
                    // along a shared edge.
                    if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
                    // Blending depth linearly on screen is exact here because the view has no
                    // perspective.
                    const float z = w0 * a.z + w1 * b.z + w2 * c.z;
                    const std::size_t index = static_cast<std::size_t>(y) * image.width + x;
                    // Smaller z is nearer. On equal depth the earlier layer stays, so a section
                    // wins over the lining and laces drawn after it.
                    if (z >= depth[index]) continue;
                    depth[index] = z;
                    image.pixels[index] = colour;
                }
            }
        }
    }
    return image;
}

} // namespace Vantorra::Content
