/*
 * Owns the GL objects of an offscreen target and recreates them when the requested size changes.
 * The three GL names and the size are set together by Ensure and zeroed together by Release, so a
 * zero framebuffer name means nothing is allocated. Ensure has to come before Bind, because
 * binding name 0 selects the context's default framebuffer.
 */
#include "engine/gl/FrameBuffer.h"

#include "engine/gl/GLApi.h"

#include <algorithm>

namespace engine {

using namespace gl;

FrameBuffer::~FrameBuffer() {
    Release();
}

void FrameBuffer::Release() {
    // The GL pointers are null until loaded, so a target destroyed in a process that never started
    // GL must not call them.
    if (!FunctionsLoaded()) return;
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteTextures(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    // Zeroed names make a second Release do nothing and force the next Ensure to allocate.
    fbo = color = depth = 0;
    w = h = 0;
}

bool FrameBuffer::Ensure(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    // This path leaves the GL bindings alone, whereas a reallocation ends with the new
    // framebuffer, texture and renderbuffer bound.
    if (fbo && width == w && height == h) return true;
    Release();
    glGenFramebuffers(1, &fbo);
    glGenTextures(1, &color);
    glGenRenderbuffers(1, &depth);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps; with the single level allocated here,
    // sampling needs a filter without them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    w = width;
    h = height;
    return complete;
}

void FrameBuffer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
}

void FrameBuffer::ReadPixels(std::vector<Color32>& out) const {
    out.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // Before Ensure the size is 0 x 0, so the caller gets an empty vector.
    if (!fbo || out.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    // Pack alignment is context state that other code may have changed. At 8, a 3-pixel row of 12
    // bytes would be padded to 16 and overrun the tightly sized buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    static_assert(sizeof(Color32) == 4, "Color32 must be tightly packed RGBA8");
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
}

} // namespace engine
