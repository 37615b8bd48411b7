// Looks at a screenshot of the game and its --stats line: the sky at the top, the ground at the
// bottom, a runner in the middle, and few enough draw calls.
//   render_check IMAGE.png STATS.txt [MAX_DRAW_CALLS]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

struct Rgb {
    // Doubles hold the sums over whole regions as well as single channel values from 0 to 255.
    double r = 0, g = 0, b = 0;
};
// Straight-line distance in colour space, from 0 for equal colours to about 442 between black and
// white.
double distance(const Rgb& a, const Rgb& b) { return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b)); }

struct Image {
    int w = 0, h = 0;
    // Four bytes per pixel, row by row from the top. The buffer comes from stbi_load and is freed
    // in main, so copies of Image share it.
    unsigned char* px = nullptr;
    Rgb at(int x, int y) const {
        // The cast comes before the multiplication, so a large picture does not overflow int. With
        // w = 100 the pixel (3, 2) starts at byte (200 + 3) * 4 = 812.
        const unsigned char* p = px + (static_cast<std::size_t>(y) * w + x) * 4;
        return {double(p[0]), double(p[1]), double(p[2])};
    }
};

// A region in fractions of the picture.
struct Region {
    const char* name;
    double x0, y0, x1, y1;
};

struct Summary {
    Rgb mean;
    double spread = 0;  // root-mean-square distance from the mean
};

template <class F>
void each(const Image& im, const Region& r, F f) {
    // Fractions are cut to whole pixels and the far edge is left out. At a width of 1280, 0.42 to
    // 0.58 gives columns 537 to 741. On a tiny picture a region may be empty.
    const int x0 = int(r.x0 * im.w), x1 = int(r.x1 * im.w), y0 = int(r.y0 * im.h), y1 = int(r.y1 * im.h);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) f(im.at(x, y));
}

Summary summarise(const Image& im, const Region& r) {
    Summary s;
    long n = 0;
    each(im, r, [&](const Rgb& c) {
        s.mean.r += c.r, s.mean.g += c.g, s.mean.b += c.b;
        ++n;
    });
    // An empty region gives black with no spread instead of a division by zero.
    if (n == 0) return s;
    s.mean.r /= n, s.mean.g /= n, s.mean.b /= n;
    double sq = 0;
    // A second pass is needed because the spread is measured from the finished mean.
    each(im, r, [&](const Rgb& c) { sq += distance(c, s.mean) * distance(c, s.mean); });
    s.spread = std::sqrt(sq / n);
    return s;
}

int failures = 0, checks = 0;
// A failed check is counted and the run goes on, so one run reports every failure.
void check(bool ok, const std::string& what) {
    ++checks;
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    if (!ok) ++failures;
}

std::string fmt(const Rgb& c) {
    char b[64];
    std::snprintf(b, sizeof b, "(%.0f, %.0f, %.0f)", c.r, c.g, c.b);
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: render_check IMAGE.png STATS.txt [MAX_DRAW_CALLS]\n");
        return 2;
    }
    // Text that is not a number gives 0, and the draw call check then fails, since it needs a
    // count above zero and at most the limit.
    const long max_draws = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 60;
    Image im;
    int n = 0;
    // The 4 asks for RGBA whatever the file holds, which the pixel arithmetic in Image::at relies
    // on. The file's own channel count goes to n.
    im.px = stbi_load(argv[1], &im.w, &im.h, &n, 4);
    if (!im.px) {
        std::fprintf(stderr, "render_check: cannot read %s: %s\n", argv[1], stbi_failure_reason());
        return 1;
    }
    std::printf("%s: %d x %d\n", argv[1], im.w, im.h);

    const Region all{"picture", 0, 0, 1, 1};
    const Region sky{"sky", 0.0, 0.01, 1.0, 0.08};
    const Region ground{"ground", 0.15, 0.8, 0.85, 0.97};
    const Region runner{"runner", 0.42, 0.42, 0.58, 0.58};
    const Summary s_all = summarise(im, all), s_sky = summarise(im, sky), s_ground = summarise(im, ground);

    check(s_all.spread > 10, "the picture is not one colour (spread " + std::to_string(int(s_all.spread)) + ")");
    // A daylight sky: bright, and bluer than it is red.
    const double sky_light = (s_sky.mean.r + s_sky.mean.g + s_sky.mean.b) / 3;
    check(sky_light > 110 && s_sky.mean.b >= s_sky.mean.r, "sky at the top " + fmt(s_sky.mean));
    // Compares with this picture's own sky and not with a fixed colour, so worlds with different
    // ground colours pass.
    check(distance(s_ground.mean, s_sky.mean) > 30, "ground at the bottom " + fmt(s_ground.mean) + " is not sky");
    // The runner: enough pixels in the middle that are neither ground nor sky.
    long total = 0, figure = 0;
    each(im, runner, [&](const Rgb& c) {
        ++total;
        // The comparison adds 0 or 1. A pixel must be far from both colours, or a strip of plain
        // sky or ground in the middle would count as a runner.
        figure += distance(c, s_ground.mean) > 55 && distance(c, s_sky.mean) > 55;
    });
    const double share = total ? double(figure) / double(total) : 0.0;
    // Cuts to one decimal: a share of 0.1234 becomes 123, then 12.3, and the first four characters
    // of its text are printed.
    check(share > 0.02, "a runner in the middle (" + std::to_string(int(share * 1000) / 10.0).substr(0, 4) + "% of it)");
    stbi_image_free(im.px);

    // If the file cannot be opened the text stays empty, the search finds nothing and the last
    // check fails.
    std::ifstream in(argv[2]);
    std::stringstream text;
    text << in.rdbuf();
    std::smatch m;
    // The match results point into this string, so it has to live as long as m is read.
    const std::string stats = text.str();
    if (std::regex_search(stats, m, std::regex(R"(draw calls (\d+) \(max (\d+)\))"))) {
        const long most = std::stol(m[2]);
        // Zero fails as well, since a run that drew nothing is no proof of a low count.
        check(most > 0 && most <= max_draws, "draw calls per frame at most " + std::to_string(max_draws) + " (max " + m[2].str() + ")");
    } else {
        check(false, "the --stats line is in " + std::string(argv[2]));
    }
    std::printf("%d passed, %d failed\n", checks - failures, failures);
    return failures ? 1 : 0;
}
