/*
 * Maps a screen point to a link in a label and makes link ids fit for use in a URL. The hit test
 * converts the point into the label's local space and compares it with the glyph quads of its
 * layout. LinkIdAt turns the resulting index into an id from the same layout, and EscapeLinkId
 * works on any string independently.
 */
#include "engine/ui/TextLinks.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

#include <cctype>
#include <cstring>

namespace engine {

int TextLinks::FindIntersectingLink(const Text& text, const Vector2& screenPoint, const IUICameraProjector* camera) {
    const RectTransform* rect = text.rectTransform();
    if (rect == nullptr) return -1;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint, camera, local)) return -1;
    // The first linked quad containing the point wins, edges included. Spaces have no quads, so a
    // point over a gap between words gives -1.
    for (const GlyphQuad& quad : text.GetLayout().quads) {
        if (quad.link < 0) continue;
        const Vector2 lo = quad.min();
        const Vector2 hi = quad.max();
        if (local.x >= lo.x && local.x <= hi.x && local.y >= lo.y && local.y <= hi.y) return quad.link;
    }
    return -1;
}

std::string TextLinks::LinkIdAt(const Text& text, const Vector2& screenPoint, const IUICameraProjector* camera) {
    const int index = FindIntersectingLink(text, screenPoint, camera);
    const auto& links = text.GetLayout().links;
    if (index < 0 || index >= static_cast<int>(links.size())) return {};
    return links[static_cast<std::size_t>(index)];
}

std::string TextLinks::EscapeLinkId(std::string_view id) {
    static const char* hex = "0123456789ABCDEF";
    // Unreserved and the URL delimiters a link may legitimately carry (path, query, fragment, port).
    static const char* allowed = "-._~:/?#[]@!$&'()*+,;=";
    std::string out;
    out.reserve(id.size());
    for (std::size_t i = 0; i < id.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(id[i]);
        // The c != 0 test matters because strchr also matches the terminating zero, which would
        // let a NUL byte through. An existing escape such as "%20" is kept, while the '%' in
        // "100%" becomes "%25".
        const bool keep = (c < 0x80 && std::isalnum(c)) || (c != 0 && std::strchr(allowed, c) != nullptr) ||
                          (c == '%' && i + 2 < id.size() && std::isxdigit(static_cast<unsigned char>(id[i + 1])) &&
                           std::isxdigit(static_cast<unsigned char>(id[i + 2])));
        if (keep) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0xF]);
        }
    }
    return out;
}

} // namespace engine
