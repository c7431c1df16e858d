#pragma once

#include <cstddef>

namespace engine {

/// The keys the game reads. Escape doubles as the phone's back key.
enum class KeyCode : int {
    None = 0,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    Delete,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Count
};

/// Number of entries of KeyCode, for tables indexed by key.
inline constexpr std::size_t KeyCodeCount = static_cast<std::size_t>(KeyCode::Count);

} // namespace engine
