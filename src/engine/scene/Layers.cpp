#include "engine/scene/Layers.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, Layers::kCount>& table() {
    static std::array<std::string, Layers::kCount> t = [] {
        std::array<std::string, Layers::kCount> a{};
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        return a;
    }();
    return t;
}
}  // namespace

int Layers::name_to_layer(std::string_view name) {
    auto& t = table();
    for (int i = 0; i < kCount; ++i)
        if (!t[i].empty() && t[i] == name) return i;
    return -1;
}

std::string Layers::layer_to_name(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return table()[layer];
}

void Layers::define(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) table()[layer] = std::move(name);
}

int Layers::ensure(std::string_view name) {
    int l = name_to_layer(name);
    if (l >= 0) return l;
    auto& t = table();
    for (int i = 8; i < kCount; ++i) {
        if (t[i].empty()) {
            t[i] = std::string(name);
            return i;
        }
    }
    return -1;
}

unsigned Layers::mask(std::initializer_list<std::string_view> names) {
    unsigned m = 0;
    for (auto n : names) {
        int l = name_to_layer(n);
        if (l >= 0) m |= 1u << l;
    }
    return m;
}

}  // namespace engine
