#pragma once

namespace engine {
class JsonTemplate;
}

// Design rules of the tile bridge, on top of the loader's type checks: the tile list read the way
// the safety table is (row by row along the course, five to a row, each row left to right), the
// first-row list and marker matching it, and neighbour links that point where their names say.
class Bridge_Rules {
public:
    // Adds every broken rule to the template's problems.
    static void Check(engine::JsonTemplate& t);
};
