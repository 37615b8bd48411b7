#pragma once

// The four worlds. The values are persisted and index the world tables; Total is the count.
enum class Type_Map : int {
    Map_1 = 0,
    Map_2 = 1,
    Map_3 = 2,
    Map_4 = 3,
    Total = 4,
};
