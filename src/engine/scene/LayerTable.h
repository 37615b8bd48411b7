#pragma once
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The names of the 32 object layers. 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
// 4 "Water" and 5 "UI" are built in; the game names the others. Each run has one (what Layers
// answers), and each template registry has one: the names its templates may use, which a build
// brings into the run by name.
class LayerTable {
public:
    static constexpr int kCount = 32;
    static constexpr int kFirstUserLayer = 8;

    LayerTable();  // the built-in names only

    int name_to_layer(std::string_view name) const;  // -1 when unknown
    std::string layer_to_name(int layer) const;      // "" when unnamed
    void define(int layer, std::string name);        // a layer outside 0..31 is ignored
    // The layer with that name, naming the first free user layer (8..31) if needed; -1 when all
    // are named.
    int ensure(std::string_view name);
    // The bits of the named layers; unknown names add nothing.
    unsigned mask(std::initializer_list<std::string_view> names) const;

private:
    std::array<std::string, kCount> names_;
};

}  // namespace engine
