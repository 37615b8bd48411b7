#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Named layers (0..31). 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI"
// are built in; the game names the others.
class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kUI = 5;
    static int name_to_layer(std::string_view name);  // -1 when unknown
    static std::string layer_to_name(int layer);      // "" when unnamed
    static void define(int layer, std::string name);
    // Returns the layer with that name, naming the first free user layer (8..31) if needed.
    static int ensure(std::string_view name);
    static unsigned mask(std::initializer_list<std::string_view> names);
    static constexpr unsigned kAll = 0xFFFFFFFFu;
};

}  // namespace engine
