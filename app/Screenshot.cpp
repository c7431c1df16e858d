/*
 * Writes rendered pixels to a PNG, taken either from a running backend's kept frame or from a
 * frame drawn in an offscreen GL context. Both routes end in WritePng, and each step signals
 * failure by returning false with a message in error.
 */
#include "app/Screenshot.h"

#include "engine/gl/GLRenderer.h"
#include "engine/gl/OffscreenContext.h"
#include "engine/gl/RenderBackend.h"
#include "engine/render/ImageCodec.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace app {

bool Screenshot::WritePng(const std::string& path, const std::vector<engine::Color32>& pixels, int width,
                          int height, std::string& error) {
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        error = "no image to write";
        return false;
    }
    const std::vector<std::uint8_t> png = engine::ImageCodec::EncodePng(width, height, pixels);
    if (png.empty()) {
        error = "PNG encoding failed";
        return false;
    }
    // An existing image at path stays untouched until the new one is complete, and the same folder
    // lets the rename replace it without copying.
    const std::string temporary = path + ".tmp";
    {
        // The enclosing block closes the stream before the file is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot open '" + temporary + "' for writing";
            return false;
        }
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // Flushing pushes buffered bytes out, so a failed write such as a full disk shows up here.
        if (!out.flush()) {
            error = "cannot write '" + temporary + "'";
            out.close();
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::remove(temporary.c_str());
        error = "cannot move the screenshot to '" + path + "': " + ec.message();
        return false;
    }
    return true;
}

bool Screenshot::Capture(engine::RenderBackend& backend, const std::string& path, std::string& error) {
    std::vector<engine::Color32> pixels;
    int width = 0;
    int height = 0;
    if (!backend.ReadFrame(pixels, width, height)) {
        error = std::string("the ") + backend.Name() + " renderer keeps no image";
        return false;
    }
    return WritePng(path, pixels, width, height, error);
}

bool Screenshot::RenderOffscreen(int width, int height, std::vector<engine::Color32>& pixels, std::string& error) {
    std::string reason;
    auto context = engine::OffscreenContext::Create(&reason);
    if (!context) {
        error = "no offscreen GL context: " + reason;
        return false;
    }
    // Declared after the context it uses, so it is destroyed first.
    engine::GLRenderer renderer(*context);
    renderer.SetFrameSize(width, height);
    if (!renderer.Initialize(&reason)) {
        error = "offscreen renderer: " + reason;
        return false;
    }
    renderer.RenderFrame();
    int w = 0;
    int h = 0;
    // The caller passes its own width and height to WritePng, so a frame of another size is
    // refused here.
    if (!renderer.ReadFrame(pixels, w, h) || w != width || h != height) {
        error = "the offscreen renderer kept no image";
        return false;
    }
    return true;
}

bool Screenshot::CaptureOffscreen(int width, int height, const std::string& path, std::string& error) {
    std::vector<engine::Color32> pixels;
    return RenderOffscreen(width, height, pixels, error) && WritePng(path, pixels, width, height, error);
}

} // namespace app
