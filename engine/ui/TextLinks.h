#pragma once
// Finding the <link="id"> span of a label under a screen point, and turning a link id into a web
// address that cannot break out of its place in the address.

#include "engine/math/Vector2.h"

#include <string>
#include <string_view>

namespace engine {

class IUICameraProjector;
class Text;

class TextLinks {
public:
    TextLinks() = delete;
    /// Index (into the label layout's links) of the link whose glyph lies under `screenPoint`, or -1.
    static int FindIntersectingLink(const Text& text, const Vector2& screenPoint, const IUICameraProjector* camera);
    /// The id of the link under `screenPoint`, or "" when there is none.
    static std::string LinkIdAt(const Text& text, const Vector2& screenPoint, const IUICameraProjector* camera);
    /// Percent-encodes every byte of `id` that is not allowed in a URL's host, path or query
    /// (spaces, quotes, angle brackets, backslashes, control and non-ASCII bytes); a '%' stays only
    /// when two hex digits follow it.
    static std::string EscapeLinkId(std::string_view id);
};

} // namespace engine
