#pragma once
#include <string>
#include <vector>

namespace engine {

// Writes RGBA rows (top row first) as a PNG file.
class Screenshot {
public:
    // False with a readable reason in error when the file cannot be written.
    static bool write_png(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba,
                          std::string* error = nullptr);
};

}  // namespace engine
