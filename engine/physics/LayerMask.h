#pragma once
// Layer masks: bit n selects layer n (0..31). The project's named layers are fixed here, so a
// name means the same layer everywhere.
#include <concepts>
#include <cstdint>
#include <string_view>

namespace engine::physics {

class LayerMask {
public:
    static constexpr int LayerCount = 32;
    static constexpr int Nothing = 0;
    static constexpr int Everything = -1;

    static constexpr bool IsValidLayer(int layer) { return layer >= 0 && layer < LayerCount; }
    // The bit of one layer; 0 for a layer outside 0..31.
    static constexpr int Bit(int layer) { return IsValidLayer(layer) ? static_cast<int>(uint32_t{1} << layer) : 0; }
    static constexpr bool Contains(int mask, int layer) { return (mask & Bit(layer)) != 0; }

    // GetMask(5, 7) == 160. Layers outside 0..31 add nothing.
    template <std::integral... L>
    static constexpr int GetMask(L... layers) {
        return (0 | ... | Bit(static_cast<int>(layers)));
    }
    // GetMask("UI", "Clickable"). Unknown names add nothing.
    template <class... N>
    requires(sizeof...(N) > 0 &&
             (std::convertible_to<N, std::string_view> && ...)) static constexpr int GetMask(N... names) {
        return (0 | ... | Bit(NameToLayer(std::string_view(names))));
    }

    // The layer of a name, or -1 when the project has no such layer.
    static constexpr int NameToLayer(std::string_view name) {
        for (const auto& l : Named)
            if (l.name == name) return l.layer;
        return -1;
    }
    // The name of a layer, or "" when it has none.
    static constexpr std::string_view LayerToName(int layer) {
        for (const auto& l : Named)
            if (l.layer == layer) return l.name;
        return {};
    }

    static constexpr int Default = 0;
    static constexpr int UI = 5;
    static constexpr int Clickable = 7;  // world objects a tap can pick

private:
    struct NamedLayer {
        int layer;
        std::string_view name;
    };
    static constexpr NamedLayer Named[] = {
        {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}, {7, "Clickable"},
    };
};

static_assert(LayerMask::GetMask(7) == 128);
static_assert(LayerMask::GetMask("Clickable") == 128);

}  // namespace engine::physics
