/*
 * Stores layer names in an array indexed by layer number, where an empty string marks a free slot.
 * Lookups scan upwards, so the lowest number wins if two layers share a name.
 */
#include "engine/scene/LayerTable.h"

#include <utility>

namespace engine {

LayerTable::LayerTable() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

int LayerTable::name_to_layer(std::string_view name) const {
    // The empty check keeps an empty query from matching an unnamed layer.
    for (int i = 0; i < kCount; ++i)
        if (!names_[i].empty() && names_[i] == name) return i;
    return -1;
}

std::string LayerTable::layer_to_name(int layer) const {
    if (layer < 0 || layer >= kCount) return {};
    return names_[layer];
}

void LayerTable::define(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) names_[layer] = std::move(name);
}

int LayerTable::ensure(std::string_view name) {
    // A known name keeps its number. On a fresh table the first new name gets 8 and the next 9.
    if (const int l = name_to_layer(name); l >= 0) return l;
    for (int i = kFirstUserLayer; i < kCount; ++i)
        if (names_[i].empty()) {
            names_[i] = std::string(name);
            return i;
        }
    return -1;
}

unsigned LayerTable::mask(std::initializer_list<std::string_view> names) const {
    // "Water" and "UI" give 16 | 32 = 48. The shifted one is unsigned so that layer 31 fits.
    unsigned m = 0;
    for (auto n : names)
        if (const int l = name_to_layer(n); l >= 0) m |= 1u << l;
    return m;
}

}  // namespace engine
