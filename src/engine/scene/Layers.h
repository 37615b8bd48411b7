#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The running engine's layer names (a LayerTable of the run: two engines never share one). 0
// "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI" are built in; the game
// names the others. With no engine a debug build stops; a release build answers from the
// built-in names and names nothing.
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
