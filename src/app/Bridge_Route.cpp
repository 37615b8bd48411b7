/*
 * Plans a walk over a tile bridge as a cheapest-path search on a grid. The constructor combines
 * the controller's current tile states with the centres saved by Layout, five tiles to a row, and
 * derives the grid's measures. Covers and Next_Step only read that snapshot, so a later state of
 * the bridge needs a new object. Both return false when there is not one full row.
 */
#include "app/Bridge_Route.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "game/level/Bridge_Controller.h"
#include "game/level/Status_Button.h"
#include "game/level/Tile_Bridge.h"

namespace app {

std::vector<glm::vec3> Bridge_Route::Layout(const Bridge_Controller& bridge) {
    std::vector<glm::vec3> out;
    // An empty slot still adds an entry, which keeps centres and tiles paired by index.
    for (const auto& ref : bridge.m_Map_Bridge) out.push_back(ref ? ref->transform().position() : glm::vec3(0.0f));
    return out;
}

Bridge_Route::Bridge_Route(const Bridge_Controller& bridge, const std::vector<glm::vec3>& centres) {
    for (std::size_t i = 0; i < bridge.m_Map_Bridge.size() && i < centres.size(); ++i) {
        Tile t;
        t.centre = centres[i];
        // An empty slot leaves both flags false: it holds its place in the grid, but the search
        // cannot enter it.
        if (const Tile_Bridge* tile = bridge.m_Map_Bridge[i].get()) {
            t.known = tile->Get_Status_Button() == Status_Button::Select;
            t.open = tile->Get_Status_Button() != Status_Button::Lock;
        }
        tiles_.push_back(t);
    }
    rows_ = static_cast<int>(tiles_.size()) / kCols;
    if (rows_ == 0) return;
    first_z_ = tiles_.front().centre.z;
    last_z_ = tiles_[static_cast<std::size_t>((rows_ - 1) * kCols)].centre.z;
    // Row spacing, also used as the tile width across: rows at z 10, 12 and 14 give (14 - 10) / 2
    // = 2. A single row has no spacing to measure and takes 1.
    pitch_ = rows_ > 1 ? (last_z_ - first_z_) / static_cast<float>(rows_ - 1) : 1.0f;
    min_x_ = tiles_.front().centre.x;
    max_x_ = tiles_[kCols - 1].centre.x;
}

bool Bridge_Route::Covers(glm::vec3 pos) const {
    if (rows_ == 0) return false;
    return pos.z > first_z_ - 1.5f * pitch_ && pos.z < last_z_ - 0.2f && pos.x > min_x_ - pitch_ && pos.x < max_x_ + pitch_;
}

bool Bridge_Route::Next_Step(glm::vec3 pos, glm::vec3& out) const {
    if (rows_ == 0) return false;
    const int n = static_cast<int>(tiles_.size());
    // The tile under the runner, if it stands on one.
    int here = -1;
    for (int i = 0; i < n; ++i) {
        const glm::vec3 c = tiles_[static_cast<std::size_t>(i)].centre;
        if (std::abs(c.x - pos.x) < pitch_ / 2.0f && std::abs(c.z - pos.z) < pitch_ / 2.0f) here = i;
    }
    // Cheapest way to the last row: an untried tile costs far more than a step.
    constexpr float kUntried = 100.0f;
    // Two untried tiles cost 200, so a detour over one untried tile and ten lit ones, 110, wins.
    auto cost_of = [&](int i) { return tiles_[static_cast<std::size_t>(i)].known ? 1.0f : kUntried; };
    std::vector<float> best(static_cast<std::size_t>(n), std::numeric_limits<float>::infinity());
    std::vector<int> from(static_cast<std::size_t>(n), -1);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    auto push = [&](int i, float c, int prev) {
        if (!tiles_[static_cast<std::size_t>(i)].open || c >= best[static_cast<std::size_t>(i)]) return;
        best[static_cast<std::size_t>(i)] = c;
        from[static_cast<std::size_t>(i)] = prev;
        open.push({c, i});
    };
    if (here >= 0) {
        push(here, 0.0f, -1);
    } else {
        // From before the bridge: any first-row tile, the nearer ones a little cheaper.
        for (int c = 0; c < kCols; ++c) push(c, cost_of(c) + std::abs(tiles_[static_cast<std::size_t>(c)].centre.x - pos.x) / pitch_, -1);
    }
    while (!open.empty()) {
        const auto [c, i] = open.top();
        open.pop();
        // Entries stay queued when a cheaper way to their tile turns up; this drops the outdated
        // ones.
        if (c > best[static_cast<std::size_t>(i)]) continue;
        const int row = i / kCols, col = i % kCols;
        if (col > 0) push(i - 1, c + cost_of(i - 1), i);
        if (col < kCols - 1) push(i + 1, c + cost_of(i + 1), i);
        if (row < rows_ - 1) push(i + kCols, c + cost_of(i + kCols), i);
        if (row > 0) push(i - kCols, c + cost_of(i - kCols), i);
    }
    int goal = -1;
    for (int c = 0; c < kCols; ++c) {
        const int i = (rows_ - 1) * kCols + c;
        if (std::isfinite(best[static_cast<std::size_t>(i)]) && (goal < 0 || best[static_cast<std::size_t>(i)] < best[static_cast<std::size_t>(goal)]))
            goal = i;
    }
    if (goal < 0) return false;
    // Walk back to the first step after the tile under the runner.
    int step = goal;
    while (from[static_cast<std::size_t>(step)] >= 0 && from[static_cast<std::size_t>(step)] != here) step = from[static_cast<std::size_t>(step)];
    // On the last row already, the goal is the tile underfoot, and its own centre is the answer.
    out = tiles_[static_cast<std::size_t>(step == here ? goal : step)].centre;
    // Still before the bridge: in line with the first tile before stepping on, so as not to
    // brush another tile of the first row on the way.
    const float near_edge = first_z_ - pitch_ / 2.0f;
    // With the first row at z 10 and pitch 2, near_edge is 9, so the runner lines up at z 8.3 or
    // further back.
    if (here < 0 && std::abs(pos.x - out.x) > 0.25f) out = glm::vec3(out.x, pos.y, std::min(pos.z, near_edge - 0.7f));
    return true;
}

}  // namespace app
