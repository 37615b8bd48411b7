/*
 * Turns a TrueType file into a one-channel glyph bitmap and lays text out against it. load()
 * parses the font, packs the glyphs of kRanges into the smallest square that holds them and
 * publishes the result only on success; layout_line() then needs ok_ and returns 0 without it.
 * Text arrives as UTF-8, goes through decode_utf8() and becomes quads whose uvs point into the
 * bitmap. Packing and lookup share one glyph order, that of kRanges, so both must walk the table
 * the same way.
 */
#include "engine/render/FontAtlas.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#if defined(OR_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

#include "engine/core/Log.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {

namespace {

struct Range {
    int first;
    int count;
};
// The counts add up to 354 glyph slots. The ranges must not overlap, since index_of() stops at the
// first match.
constexpr std::array<Range, 8> kRanges{{
    {32, 95},       // ASCII
    {160, 224},     // Latin-1 supplement and Latin Extended-A
    {0x2010, 24},   // dashes, quotes, bullet, ellipsis
    {0x20AC, 1},    // euro
    {0x2190, 4},    // arrows
    {0x2605, 2},    // stars
    {0x2713, 3},    // tick and crosses
    {0xFFFD, 1},    // replacement character
}};

bool file_exists(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

// info keeps a pointer into ttf rather than a copy, so the font bytes have to live, unchanged, as
// long as kerning is looked up.
struct FontAtlas::Baked {
    std::vector<unsigned char> ttf;
    stbtt_fontinfo info{};
    float scale = 1.0f;
    std::vector<stbtt_packedchar> chars;  // all ranges, one after the other

    // Position of a code point in chars, or -1 when no range holds it. U+00E9 (233) misses the
    // first range, which moves base to 95, and lands in the second: 95 + 233 - 160 = 168.
    int index_of(char32_t cp) const {
        int base = 0;
        for (const Range& r : kRanges) {
            if (static_cast<int>(cp) >= r.first && static_cast<int>(cp) < r.first + r.count)
                return base + static_cast<int>(cp) - r.first;
            base += r.count;
        }
        return -1;
    }
};

FontAtlas::FontAtlas() = default;
// Defined here because unique_ptr needs the complete Baked to delete it, and the header only
// declares that type.
FontAtlas::~FontAtlas() = default;

std::string FontAtlas::find_default_font() {
    const std::string debian = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (file_exists(debian)) return debian;
    std::string found;
#if defined(OR_HAVE_FONTCONFIG)
    // Asked of fontconfig's library, as fc-match would answer, without starting a shell.
    if (FcConfig* config = FcInitLoadConfigAndFonts()) {
        if (FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans"))) {
            // Both substitutions have to run before FcFontMatch, which expects a pattern with its
            // defaults filled in.
            FcConfigSubstitute(config, pattern, FcMatchPattern);
            FcDefaultSubstitute(pattern);
            FcResult result = FcResultNoMatch;
            // The match is the nearest installed font, so it may be another family when DejaVu
            // Sans is absent.
            if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
                FcChar8* file = nullptr;
                // The string belongs to match, so it is copied into found before the pattern is
                // destroyed.
                if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) found = reinterpret_cast<const char*>(file);
                FcPatternDestroy(match);
            }
            FcPatternDestroy(pattern);
        }
        FcConfigDestroy(config);
    }
#endif
    return file_exists(found) ? found : std::string();
}

bool FontAtlas::load_default() {
    const std::string path = find_default_font();
    if (path.empty()) {
        Log::error("ui: DejaVu Sans not found (install fonts-dejavu-core); text is not drawn");
        ok_ = false;
        return false;
    }
    return load(path);
}

bool FontAtlas::load(const std::string& path, float pixel_height) {
    // Cleared first, so that a failed reload stops text from being drawn even if an earlier font
    // had loaded.
    ok_ = false;
    auto b = std::make_unique<Baked>();
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            Log::error("ui: cannot open font " + path + "; text is not drawn");
            return false;
        }
        b->ttf.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The size test keeps the header read inside the buffer; an empty or tiny file takes the same
    // error path as one that is not a font.
    const int offset = b->ttf.size() >= 12 ? stbtt_GetFontOffsetForIndex(b->ttf.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&b->info, b->ttf.data(), offset)) {
        Log::error("ui: " + path + " is not a TrueType font; text is not drawn");
        return false;
    }
    // Maps ascender to descender onto pixel_height, the same meaning a positive font_size has in
    // the packer, so metrics and kerning match the baked glyphs.
    b->scale = stbtt_ScaleForPixelHeight(&b->info, pixel_height);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&b->info, &asc, &desc, &gap);

    int total = 0;
    for (const Range& r : kRanges) total += r.count;
    // Sized before packing because the pack ranges below hold raw pointers into it; growing it
    // later would leave them dangling.
    b->chars.assign(static_cast<std::size_t>(total), stbtt_packedchar{});
    // Tries 512, 1024, 2048 and 4096 in turn. A retry starts with a blank bitmap and writes the
    // glyph records anew.
    for (int size = 512; size <= 4096; size *= 2) {
        std::vector<std::uint8_t> bitmap(static_cast<std::size_t>(size) * size, 0);
        stbtt_pack_context pc;
        // Stride 0 means tightly packed rows; the 2 is the gap in pixels between glyphs, which
        // keeps filtered sampling from picking up a neighbour.
        if (!stbtt_PackBegin(&pc, bitmap.data(), size, size, 0, 2, nullptr)) break;
        std::vector<stbtt_pack_range> ranges;
        int base = 0;
        for (const Range& r : kRanges) {
            stbtt_pack_range pr{};
            pr.font_size = pixel_height;
            pr.first_unicode_codepoint_in_range = r.first;
            pr.num_chars = r.count;
            pr.chardata_for_range = b->chars.data() + base;
            ranges.push_back(pr);
            base += r.count;
        }
        // Zero when at least one glyph found no room, which leads to the next size.
        const int packed = stbtt_PackFontRanges(&pc, b->ttf.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
        stbtt_PackEnd(&pc);
        if (packed) {
            bitmap_ = std::move(bitmap);
            size_ = size;
            pixel_height_ = pixel_height;
            ascent_ = static_cast<float>(asc) * b->scale;
            descent_ = static_cast<float>(desc) * b->scale;
            line_gap_ = static_cast<float>(gap) * b->scale;
            baked_ = std::move(b);
            ok_ = true;
            return true;
        }
    }
    Log::error("ui: the font " + path + " could not be baked; text is not drawn");
    return false;
}

// Walks the pen along the line; with a null out it only measures, by the same steps, so measured
// and drawn widths agree.
float FontAtlas::layout_line(std::u32string_view line, std::vector<Quad>* out) const {
    if (!ok_) return 0.0f;
    float x = 0.0f;
    char32_t prev = 0;
    const int question = baked_->index_of(U'?');
    for (char32_t cp : line) {
        int idx = baked_->index_of(cp);
        // cp is replaced along with idx, so kerning on both sides is that of the '?' really drawn.
        if (idx < 0 || cp == 0xFFFD) {
            cp = U'?';
            idx = question;
        }
        if (prev) x += baked_->scale * static_cast<float>(stbtt_GetCodepointKernAdvance(&baked_->info, static_cast<int>(prev), static_cast<int>(cp)));
        float px = x, py = 0.0f;
        stbtt_aligned_quad q;
        stbtt_GetPackedQuad(baked_->chars.data(), size_, size_, idx, &px, &py, &q, 0);
        // Blank glyphs such as the space give no quad but still advance the pen. stb's y runs
        // down, so the edges swap and change sign: y0 = -30, y1 = 5 become min.y = -5, max.y = 30,
        // with t1 going to the lower edge.
        if (out && q.x1 > q.x0 && q.y1 > q.y0)
            out->push_back({{q.x0, -q.y1}, {q.x1, -q.y0}, {q.s0, q.t1}, {q.s1, q.t0}});
        x = px;
        prev = cp;
    }
    return x;
}

std::u32string FontAtlas::decode_utf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or
        // an impossible lead.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four. C3 A9 gives 3, then (3 << 6) | 0x29 = 233, U+00E9.
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        bool good = true;
        for (int k = 1; k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                good = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are malformed too.
        static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        // kMin is indexed by length: C0 80 decodes to 0, below the 0x80 that two bytes must reach,
        // and is refused.
        if (!good || cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Skips one byte, not the whole sequence, so a good character after a bad lead
            // survives: C3 41 yields U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

}  // namespace engine
