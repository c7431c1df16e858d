/*
 * Parses SVG bytes with librsvg, draws them on a cairo image surface and copies the result into a
 * texture. RasterizeFile only reads the bytes and hands them to Rasterize, which opens a handle,
 * checks that the document has a size, renders, and then converts cairo's pixel layout.
 * IntrinsicSize takes the same open and measure steps but draws nothing. No state is kept between
 * calls, and failures leave as AssetError with the file name in front.
 */
#include "engine/assets/SvgRasterizer.h"

#include "engine/assets/Resources.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <fstream>
#include <iterator>

namespace engine {

namespace {

// Owns a GObject reference so every early exit (thrown errors included) releases it.
struct HandleOwner {
    RsvgHandle* handle = nullptr;
    ~HandleOwner() {
        if (handle) g_object_unref(handle);
    }
};

// Copies the text before freeing the error that owns it, so the pointer must not be used
// afterwards. A null error gives "unknown error".
std::string TakeMessage(GError* error) {
    std::string message = error && error->message ? error->message : "unknown error";
    if (error) g_error_free(error);
    return message;
}

// The caller owns the returned handle, which is never null; both callers put it straight into a
// HandleOwner.
RsvgHandle* OpenHandle(const std::vector<std::uint8_t>& svg, const std::string& fileName) {
    if (svg.empty()) throw AssetError(fileName + ": empty SVG document");
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(svg.data(), svg.size(), &error);
    if (!handle) throw AssetError(fileName + ": malformed SVG: " + TakeMessage(error));
    return handle;
}

// The size in pixels wins over the viewBox: a document 24 x 24 pixels with a 48 x 48 viewBox
// measures 24 x 24. A zero width or height counts as no size in either step.
SvgRasterizer::Size MeasureHandle(RsvgHandle* handle, const std::string& fileName) {
    gdouble width = 0.0, height = 0.0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) && width > 0.0 && height > 0.0)
        return {width, height};
    // Percent sizes without a resolution: fall back to the viewBox.
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength w{}, h{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &w, &hasHeight, &h, &hasViewBox, &viewBox);
    if (hasViewBox && viewBox.width > 0.0 && viewBox.height > 0.0) return {viewBox.width, viewBox.height};
    throw AssetError(fileName + ": SVG has no usable size (give it a viewBox or width and height)");
}

} // namespace

SvgRasterizer::Size SvgRasterizer::IntrinsicSize(const std::vector<std::uint8_t>& svg,
                                                 const std::string& fileName) {
    HandleOwner owner{OpenHandle(svg, fileName)};
    return MeasureHandle(owner.handle, fileName);
}

std::shared_ptr<Texture2D> SvgRasterizer::Rasterize(const std::vector<std::uint8_t>& svg, int width, int height,
                                                    const std::string& fileName) {
    if (width < 1 || height < 1 || width > MaxEdge || height > MaxEdge)
        throw AssetError(fileName + ": cannot draw an SVG at " + std::to_string(width) + " x " +
                         std::to_string(height) + " pixels");
    HandleOwner owner{OpenHandle(svg, fileName)};
    // Called only for its throw: a document without a usable size is turned away before a surface
    // is allocated.
    MeasureHandle(owner.handle, fileName);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports a failed allocation through the status of a non-null surface, which still has
    // to be destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw AssetError(fileName + ": could not allocate a drawing surface");
    }
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0.0, 0.0, static_cast<double>(width), static_cast<double>(height)};
    GError* error = nullptr;
    const gboolean drawn = rsvg_handle_render_document(owner.handle, cr, &viewport, &error);
    cairo_destroy(cr);
    if (!drawn) {
        // HandleOwner covers only the SVG handle, so the surface is released by hand before
        // throwing.
        cairo_surface_destroy(surface);
        throw AssetError(fileName + ": could not draw SVG: " + TakeMessage(error));
    }
    // Cairo may hold pending drawing, so the surface is flushed before its memory is read
    // directly.
    cairo_surface_flush(surface);

    // Cairo keeps premultiplied native-endian ARGB words, top row first; textures want straight RGBA
    // bottom row first.
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Cairo chooses the bytes per row and may pad them, so rows are stepped by stride and not by
    // width * 4.
    const int stride = cairo_image_surface_get_stride(surface);
    auto texture = std::make_shared<Texture2D>(width, height);
    std::vector<Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        const auto* words = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(row) * stride);
        const int targetRow = height - 1 - row;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t argb = words[x];
            const std::uint32_t a = (argb >> 24) & 0xffu;
            std::uint32_t r = (argb >> 16) & 0xffu, g = (argb >> 8) & 0xffu, b = argb & 0xffu;
            // Divides the alpha back out, rounding to nearest: red 64 at alpha 128 becomes (64 *
            // 255 + 64) / 128 = 128. Alpha 0 would divide by zero, and alpha 255 needs no change.
            if (a != 0 && a != 255) {
                r = (r * 255u + a / 2u) / a;
                g = (g * 255u + a / 2u) / a;
                b = (b * 255u + a / 2u) / a;
            }
            // The cap keeps a colour word larger than its alpha from wrapping in the narrowing
            // cast: 101 at alpha 100 works out to 258 and is stored as 255.
            pixels[static_cast<std::size_t>(targetRow) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                Color32(static_cast<std::uint8_t>(r > 255u ? 255u : r), static_cast<std::uint8_t>(g > 255u ? 255u : g),
                        static_cast<std::uint8_t>(b > 255u ? 255u : b), static_cast<std::uint8_t>(a));
        }
    }
    // Must stay after the loop, because data points into the surface's own memory.
    cairo_surface_destroy(surface);
    texture->SetPixels32(pixels);
    texture->wrapMode = TextureWrapMode::Clamp;
    texture->Apply();
    return texture;
}

std::shared_ptr<Texture2D> SvgRasterizer::RasterizeFile(const std::string& path, int width, int height) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError(path + ": cannot read SVG file");
    // The extra parentheses stop this from being parsed as a function declaration. An empty file
    // passes here and is rejected by OpenHandle.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Rasterize(bytes, width, height, path);
}

} // namespace engine
