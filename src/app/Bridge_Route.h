#pragma once
#include <glm/glm.hpp>
#include <vector>

class Bridge_Controller;

namespace app {

// The autoplay bot's way over a tile bridge, planned afresh every frame from what the runners
// have revealed so far, as a player reads the bridge: tiles still there and not shown wrong,
// one row to the next or along a row, with as few untried tiles as it can and then as few steps.
class Bridge_Route {
public:
    // centres: where the bridge's tiles lay when it was built, in its list order (a tile that drops
    // moves and is gone a little later; the way is planned on the layout).
    Bridge_Route(const Bridge_Controller& bridge, const std::vector<glm::vec3>& centres);
    static std::vector<glm::vec3> Layout(const Bridge_Controller& bridge);

    // Whether a runner at pos is about to cross or crossing: from a row before the first one up
    // to the middle of the last one, and not far beside the bridge.
    bool Covers(glm::vec3 pos) const;
    // The next tile centre to walk to from pos; false when no way is open.
    bool Next_Step(glm::vec3 pos, glm::vec3& out) const;

    static constexpr int kCols = 5;

private:
    struct Tile {
        glm::vec3 centre{0.0f};
        bool open = false;   // still there and not revealed wrong
        bool known = false;  // lit
    };
    std::vector<Tile> tiles_;
    int rows_ = 0;
    float pitch_ = 1.0f;
    float first_z_ = 0.0f, last_z_ = 0.0f, min_x_ = 0.0f, max_x_ = 0.0f;
};

}  // namespace app
