/*
 * Checks the tile bridges of a template and writes what it finds as problems on that template, so
 * a broken rule does not stop the checks of other bridges or tiles. For a bridge, the tile list is
 * tested first; the first-row check takes its reference row from the front of that list and runs
 * only when the list has passed. Neighbour links are judged separately, from the tiles' own
 * positions, whatever came of the lists. Fields that already carry a report are passed over, so
 * one mistake is not told twice.
 */
#include "game/content/Bridge_Rules.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/template/JsonTemplate.h"
#include "game/content/Rule_Site.h"
#include "game/level/Bridge_Controller.h"

using engine::JsonTemplate;

namespace {

// Tiles of one row share their z; positions are designer-written, so allow rounding.
bool same_row(float a, float b) { return std::fabs(a - b) <= 1e-3f * std::max(1.0f, std::fabs(a)); }

// The node index is used unchecked, so a caller must rule out a negative link target before asking
// for a name.
std::string tile_name(const JsonTemplate& t, int node) { return t.nodes()[static_cast<std::size_t>(node)].path; }

// The tile list in table order: rows of five, rows ahead of one another, each row left to right;
// no tile twice. A list read the other way round would make the table's safe path a wrong one.
bool check_tile_order(const Rule_Site& b, const std::vector<engine::FieldValue>& tiles) {
    JsonTemplate& t = b.t;
    const std::string field = "m_Map_Bridge";
    // This is an upper bound only: a shorter bridge is accepted as long as its rows are whole.
    if (static_cast<int>(tiles.size()) > Bridge_Controller::kTileCount) {
        b.report(field, "a bridge holds at most " + std::to_string(Bridge_Controller::kTileCount) + " tiles (its safety table has " +
                            std::to_string(Bridge_Controller::kTileCount) + " entries); this one lists " + std::to_string(tiles.size()));
        return false;
    }
    // With five to a row, 12 tiles leave a remainder of 2 and are refused, while 10 pass as two
    // rows. An empty list leaves 0 and passes the whole function, which is why check_first_row
    // tests for empty itself.
    if (tiles.size() % Bridge_Controller::kRowWidth != 0) {
        b.report(field, "lists " + std::to_string(tiles.size()) + " tiles; the safety table reads them in whole rows of " +
                            std::to_string(Bridge_Controller::kRowWidth));
        return false;
    }
    // Each entry is compared with the earlier ones only, so a pair is met once and j is the
    // earlier index in the message. Negative targets are left out, or two broken links would be
    // told as one tile listed twice. This runs before the position tests, which would otherwise
    // describe a repeated tile as a misplaced one.
    for (std::size_t i = 0; i < tiles.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (tiles[i].target >= 0 && tiles[i].target == tiles[j].target) {
                b.report(field, "lists " + tile_name(t, tiles[i].target) + " twice (entries " + std::to_string(j) + " and " +
                                    std::to_string(i) + ")");
                return false;
            }
    // Entry 7 is column 2 and is compared with entry 6: same z, greater x. Entry 5 is column 0 and
    // is compared with entry 0, the start of the row before. Entry 0 has nothing to be compared
    // with. The first fault ends the check, since one tile out of place tends to shift those after
    // it.
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (tiles[i].target < 0) return false;  // a broken link is the loader's to say
        const glm::vec3 p = t.node_position(tiles[i].target);
        const std::size_t col = i % Bridge_Controller::kRowWidth;
        const std::string entry = "entry " + std::to_string(i) + " (" + tile_name(t, tiles[i].target) + ")";
        if (col > 0) {
            const glm::vec3 prev = t.node_position(tiles[i - 1].target);
            if (!same_row(p.z, prev.z)) {
                b.report(field, entry + " at z " + Rule_Number(p.z) + " is not in the row of entry " + std::to_string(i - 1) + " at z " +
                                    Rule_Number(prev.z) + " (the list goes row by row, " + std::to_string(Bridge_Controller::kRowWidth) + " to a row)");
                return false;
            }
            // Written as a negation of "greater", so two tiles at the same x are refused as well.
            if (!(p.x > prev.x)) {
                b.report(field, entry + " at x " + Rule_Number(p.x) + " is not right of entry " + std::to_string(i - 1) + " at x " +
                                    Rule_Number(prev.x) + " (each row goes left to right)");
                return false;
            }
        } else if (i > 0) {
            const glm::vec3 prev = t.node_position(tiles[i - Bridge_Controller::kRowWidth].target);
            // Being greater is not enough, because rounding alone could make it so: z 10.005 after
            // z 10 is within the tolerance of about 0.01 and still counts as the same row.
            if (!(p.z > prev.z) || same_row(p.z, prev.z)) {
                b.report(field, entry + " at z " + Rule_Number(p.z) + " does not start a row ahead of the row at z " + Rule_Number(prev.z) +
                                    " (rows go along the course, nearest first)");
                return false;
            }
        }
    }
    return true;
}

// The first-row list names the tiles of the list's first row, and the near-edge marker lies
// before them.
void check_first_row(const Rule_Site& b, const std::vector<engine::FieldValue>& tiles) {
    JsonTemplate& t = b.t;
    if (tiles.empty()) return;
    // The target can be used as an index here because check_tile_order has refused lists with a
    // negative one.
    const float row_z = t.node_position(tiles.front().target).z;
    if (const auto* first = b.list("m_Tile_Bridge_Row_0"); first && !b.reported("m_Tile_Bridge_Row_0")) {
        const auto end = tiles.begin() + std::min<std::ptrdiff_t>(Bridge_Controller::kRowWidth, static_cast<std::ptrdiff_t>(tiles.size()));
        for (std::size_t i = 0; i < first->size(); ++i) {
            const int target = (*first)[i].target;
            // Only membership is tested, so the first-row list may name its tiles in another order
            // or name fewer of them. The first stranger ends the loop, giving one problem for the
            // field.
            if (target >= 0 && std::none_of(tiles.begin(), end, [&](const engine::FieldValue& v) { return v.target == target; })) {
                b.report("m_Tile_Bridge_Row_0", "entry " + std::to_string(i) + " (" + tile_name(t, target) +
                                                    ") is not a tile of the first row of m_Map_Bridge");
                break;
            }
        }
    }
    if (const int row = b.link("m_Row_0"); row >= 0 && !b.reported("m_Row_0")) {
        const float z = t.node_position(row).z;
        // A marker level with the first row is accepted; only one clearly beyond it, outside the
        // row tolerance, is reported.
        if (z > row_z && !same_row(z, row_z))
            b.report("m_Row_0", "the near edge at z " + Rule_Number(z) + " lies past the first row at z " + Rule_Number(row_z));
    }
}

// A neighbour link points to another tile where its name says: top one row further along the
// course, left and right in the same row on that side.
void check_links(JsonTemplate& t) {
    for (const Rule_Site& tile : Rule_Site::All_Of(t, "Tile_Bridge")) {
        const glm::vec3 at = tile.position();
        for (const char* field : {"m_Tile_Connect_Top", "m_Tile_Connect_Left", "m_Tile_Connect_Right"}) {
            const int n = tile.link(field);
            if (n < 0 || tile.reported(field)) continue;
            // Tested before the positions, because a tile linked to itself is in its own row and
            // would otherwise be reported as "not left" or "not right", hiding the real mistake.
            if (n == tile.node) {
                tile.report(field, "links the tile to itself: an AI runner on it would stay there");
                continue;
            }
            const glm::vec3 p = t.node_position(n);
            const std::string other = tile_name(t, n) + " at (" + Rule_Number(p.x) + ", " + Rule_Number(p.z) + ")";
            const std::string self = " of this tile at (" + Rule_Number(at.x) + ", " + Rule_Number(at.z) + ")";
            // Copied into a string so that the comparisons below are of text and not of pointers.
            const std::string f = field;
            // The chain gives at most one message per link, with the row tested before the side.
            // For a tile at (0, 10), a left neighbour at (-2, 10) passes, one at (-2, 12) is
            // reported for its row, and one at (2, 10) for its side.
            if (f == "m_Tile_Connect_Top" && !(p.z > at.z && !same_row(p.z, at.z)))
                tile.report(field, other + " is not one row further along the course" + self);
            else if (f != "m_Tile_Connect_Top" && !same_row(p.z, at.z))
                tile.report(field, other + " is not in the row" + self);
            else if (f == "m_Tile_Connect_Left" && !(p.x < at.x))
                tile.report(field, other + " is not left" + self);
            else if (f == "m_Tile_Connect_Right" && !(p.x > at.x))
                tile.report(field, other + " is not right" + self);
        }
    }
}

}  // namespace

void Bridge_Rules::Check(JsonTemplate& t) {
    for (const Rule_Site& b : Rule_Site::All_Of(t, "Bridge_Controller")) {
        const auto* tiles = b.list("m_Map_Bridge");
        if (!tiles || b.reported("m_Map_Bridge")) continue;
        if (check_tile_order(b, *tiles)) check_first_row(b, *tiles);
    }
    check_links(t);
}
