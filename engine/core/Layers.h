#pragma once
// The 32 named layers (render culling and physics masks). Unnamed layers have the empty name.

#include <cstdint>
#include <string>

namespace engine {

class LayerMask {
public:
    /// Index of the named layer, or -1.
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    /// Names a layer (0..31); the built-in ones are Default 0, TransparentFX 1, Ignore Raycast 2,
    /// Water 4 and UI 5.
    static void SetLayerName(int layer, const std::string& name);
    /// Mask with the bits of the named layers; unknown names add nothing.
    template <typename... Names>
    static std::uint32_t GetMask(const Names&... names) {
        std::uint32_t mask = 0;
        ((mask |= Bit(NameToLayer(std::string(names)))), ...);
        return mask;
    }
    static constexpr std::uint32_t Everything = 0xFFFFFFFFu;

private:
    static std::uint32_t Bit(int layer) { return (layer >= 0 && layer < 32) ? (1u << layer) : 0u; }
};

} // namespace engine
