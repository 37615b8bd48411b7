/*
 * Checks a frame's size, tests that the target can be opened, then has stb encode it as a
 * four-channel PNG.
 */
#include "engine/render/Screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

bool Screenshot::write_png(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba,
                           std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    // Multiplied as size_t so large sizes don't overflow int. 1920 by 1080 needs 8294400 bytes;
    // extra bytes are ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return fail("no frame to write");
    // Open it ourselves first: stb reports no reason, and a missing folder deserves a clear one.
    std::FILE* probe = std::fopen(path.c_str(), "wb");
    if (!probe) return fail("cannot open " + path + ": " + std::strerror(errno));
    // Closed before stb opens the same path; an existing file is already emptied by now.
    std::fclose(probe);
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) return fail("writing " + path + " failed");
    return true;
}

}  // namespace engine
