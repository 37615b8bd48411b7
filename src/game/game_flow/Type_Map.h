#pragma once
#include <utility>

// The four worlds. The values are persisted and index the world tables; Total is the count.
enum class Type_Map : int {
    Map_1 = 0,
    Map_2 = 1,
    Map_3 = 2,
    Map_4 = 3,
    Total = 4,
};

// The names templates write for each value; registered by the module's type list.
inline constexpr std::pair<const char*, Type_Map> kType_Map_Names[] = {
    {"Map_1", Type_Map::Map_1}, {"Map_2", Type_Map::Map_2}, {"Map_3", Type_Map::Map_3},
    {"Map_4", Type_Map::Map_4}, {"Total", Type_Map::Total}
};
