#pragma once
#include <cstddef>

// Catalogue arrays are looked up by number modulo their length, so numbers past the end wrap to
// the start. A negative number wraps from the end; -1 means the array is empty.
inline int Catalogue_Index(int id, std::size_t count) {
    if (count == 0) return -1;
    const long long n = static_cast<long long>(count);
    return static_cast<int>(((id % n) + n) % n);
}
