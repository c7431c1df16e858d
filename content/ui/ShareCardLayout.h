#pragma once
// The share card as the scene holds it: a full-screen panel over every screen (hidden except during
// a capture) with the designer's gradient, a see-through wall over a floor, the player's store
// decorations (its own copies, arranged as a store corner behind the pair and seen a little from
// above), the pair of shoes standing on the floor, the name plate and the box icon below them, and the
// sharing manager that captures it. Laid out for the 1080 x 1920 canvas, measured from its middle.

namespace engine {
class Transform;
}

namespace Vantorra::Game {
class GameManager;
}

namespace Vantorra::Content {

class ShareCardLayout {
public:
    ShareCardLayout() = delete;
    /// Prefab name of the card.
    static constexpr const char* Prefab = "UI/ShareCard";
    /// Builds the card under `canvas` (last, so it draws on top), the sharing manager on its own
    /// object, and hands the card to `game`.
    static void BuildInto(engine::Transform* canvas, Game::GameManager& game);
};

} // namespace Vantorra::Content
