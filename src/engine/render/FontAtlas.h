#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A TrueType font baked into a one-channel bitmap (stb_truetype): Latin, Latin-1 and
// Latin Extended-A, dashes, quotes, ellipsis, the euro sign, arrows, stars and ticks. Other
// code points draw as '?'. Works without a GL context: the UI renderer uploads the bitmap.
class FontAtlas {
public:
    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // DejaVu Sans: the Debian font package's file, else what fontconfig answers; "" if neither.
    static std::string find_default_font();
    // False (with one log line) when the file is missing or not a font.
    bool load(const std::string& path, float pixel_height = 48.0f);
    bool load_default();
    bool ok() const { return ok_; }

    int width() const { return size_; }
    int height() const { return size_; }
    const std::vector<std::uint8_t>& bitmap() const { return bitmap_; }
    // Baked size in atlas pixels: the distance from the highest ascender to the lowest descender.
    float pixel_height() const { return pixel_height_; }
    float ascent() const { return ascent_; }  // above the baseline, atlas pixels
    float descent() const { return descent_; }  // below the baseline (negative)
    float line_advance() const { return ascent_ - descent_ + line_gap_; }

    struct Quad {
        glm::vec2 min, max;        // atlas pixels from the pen start on the baseline, y up
        glm::vec2 uv_min, uv_max;  // uv_min at the lower-left corner
    };
    // Lays one line out from x = 0 on the baseline; returns its advance width.
    float layout_line(std::u32string_view line, std::vector<Quad>* out) const;
    float measure_line(std::u32string_view line) const { return layout_line(line, nullptr); }

    // Malformed bytes become U+FFFD, which draws as '?'.
    static std::u32string decode_utf8(std::string_view text);

private:
    struct Baked;
    std::unique_ptr<Baked> baked_;
    std::vector<std::uint8_t> bitmap_;
    int size_ = 0;
    float pixel_height_ = 0.0f;
    float ascent_ = 0.0f, descent_ = 0.0f, line_gap_ = 0.0f;
    bool ok_ = false;
};

}  // namespace engine
