/*
 * Turns the command line into an AppOptions and later tells the main loop when the limits given
 * there are reached. Each option is bound to a field of the caller's struct, so parsing writes the
 * values straight into it, and fields whose option is absent keep their defaults. Validators look
 * at the raw text before it is converted, which lets them refuse input that conversion would
 * accept in a changed form. An empty result from parse_options means carry on; run_over then
 * compares the stored limits with the counters passed to it.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/render/RenderScale.h"

namespace app {
namespace {

// A finite number from lo to hi. NaN and infinities are refused here: CLI11's range check lets
// NaN through (every comparison with it is false), and game time that is NaN or huge used to turn
// into an undefined frame count.
CLI::Validator finite_in(double lo, double hi, const std::string& unit) {
    // std::to_string writes six decimals, so the spare zeros go, then a bare point: 0.25 comes as
    // 0.250000 and ends as 0.25, 60 goes through "60." to 60. The point shields the zeros of the
    // whole part.
    auto shown = [](double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    };
    const std::string range = shown(lo) + " to " + shown(hi) + (unit.empty() ? "" : " " + unit);
    // Everything is captured by value because the validator is used after this function has
    // returned. An empty string means accepted; any other is the error shown to the user.
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            char* end = nullptr;
            const double v = std::strtod(text.c_str(), &end);
            // strtod stops at the first character it cannot use, so "5s" leaves end short of the
            // text's end. Empty text would pass that test and is checked on its own; 1e999
            // overflows to infinity and is refused as not finite.
            if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v))
                return "expected a finite number" + (unit.empty() ? "" : " of " + unit) + ", got " + text;
            if (v < lo || v > hi) return "expected " + range + ", got " + text;
            return {};
        },
        range);
}

// A seed is written as the game prints it: decimal digits that fit in 64 bits. CLI11 alone reads
// "-1" as 2^64 - 1 and a number past 2^64 as 2^64 - 1, so two different seeds would replay one run.
const CLI::Validator kSeed(
    [](std::string& text) -> std::string {
        const std::string expected = "expected a whole number from 0 to 18446744073709551615, got " + text;
        // The digit test comes first because strtoull itself takes a minus sign and leading
        // spaces.
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return expected;
        // strtoull reports overflow through errno and does not clear it on success, so an old
        // ERANGE would refuse a good seed. 18446744073709551616 is the first number refused.
        errno = 0;
        std::strtoull(text.c_str(), nullptr, 10);
        return errno == ERANGE ? expected : std::string();
    },
    "0 to 2^64-1");

}  // namespace

std::optional<int> parse_options(int argc, char** argv, AppOptions& o) {
    CLI::App cli{"Obstacle Rush - a 3D obstacle-course race", "obstacle-rush"};
    cli.add_flag("--headless", o.headless, "No window and no sound device; fixed 1/60 s frames as fast as possible");
    // Zero is allowed, and run_over is then true before the first frame.
    cli.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--seconds", o.seconds, "Stop after S seconds of game time")->check(finite_in(0.0, AppOptions::kMaxSeconds, "seconds"));
    auto* seed = cli.add_option("--seed", o.seed, "Seed of the random source (same seed and input, same run)")->check(kSeed);
    cli.add_option("--data-dir", o.data_dir, "Where the preference store and the analytics log live");
    cli.add_option("--input", o.input_file, "JSON-lines input script driving the player's runner");
    cli.add_flag("--autoplay", o.autoplay, "A bot steers the player's runner along the waypoints");
    cli.add_option("--world", o.world, "Play world N (1-4) in this run only, straight into its race (as if picked on the home screen, then Play)")
        ->check(CLI::Range(1, 4));
    cli.add_option("--runners", o.runners, "AI runners in the race beside the player's (0 to 99; default 4)")
        ->check(CLI::Range(0, kMaxRunners));
    cli.add_option("--trace", o.trace_file, "Write JSON lines of game events and runner positions");
    cli.add_option("--trace-every", o.trace_every, "Positions in the trace every N frames (default 10)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--screenshot", o.screenshot_file, "Write the last drawn frame as PNG before exiting");
    cli.add_option("--screenshot-at", o.screenshot_at,
                   "Stop at S seconds of unscaled time (which runs on while an ad or the pause holds game time) and write the --screenshot")
        ->check(finite_in(0.0, AppOptions::kMaxSeconds, "seconds"));
    cli.add_flag("--stats", o.stats, "Print draw calls, triangles and frame-time percentiles at exit");
    cli.add_option("--render-scale", o.render_scale,
                   "Draw the 3D world at this share of the window's width and height and scale it up; the UI stays at full "
                   "resolution (0.25 to 1; default 0.75 under a software GL such as llvmpipe, else 1)")
        ->check(finite_in(engine::RenderScale::kMin, 1.0, ""));
    cli.add_flag("--offline", o.offline, "Report the internet as unreachable");
    cli.add_option("--config-url", o.config_url, "Address of the remote advertising configuration");
    cli.add_option("--ad-fill", o.ad_fill, "Chance (0 to 1) that a placeholder ad load finds an ad (default 1)")
        ->check(finite_in(0.0, 1.0, ""));
    cli.add_option("--ad-latency", o.ad_latency, "Mean seconds a placeholder ad takes to load (default 0.5)")
        ->check(finite_in(0.0, 60.0, "seconds"));
    // Bound to a vector, so one --validate can be followed by several files.
    cli.add_option("--validate", o.validate_files, "Check world templates and exit (0 when all are sound)");
    cli.add_option("--fix-ground-layer", o.fix_ground_layer_file,
                   "Rewrite a template so that every object with a collider is on the layer Ground");
    cli.add_flag("--ad-free", o.ad_free, "Run as the ad-free build");
    cli.add_flag("--full-coin", o.full_coin, "Run with the full-coins build switch");
    cli.add_flag("--gizmos", o.gizmos, "Debug markers on the waypoints and spawn points");
    cli.add_flag("--skip-loading", o.skip_loading, "Start at the home screen without the start-up loading screen");
    auto* no_log = cli.add_flag("--no-log", o.no_log, "Switch the debug log off");
    cli.add_flag("--log", o.log, "Also print the debug log on the console (it always goes to debug.log in the data directory)")
        ->excludes(no_log);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help arrives here as well, since CLI11 throws for it; exit prints the text and gives 0
        // for help, another code for an error.
        return cli.exit(e);
    }
    // A seed of 0 is also the default, so only the option's count tells --seed 0 from no seed at
    // all.
    o.seed_given = seed->count() > 0;
    return std::nullopt;
}

bool AppOptions::run_over(long frames_run, double game_time, double unscaled_time) const {
    // The first limit reached ends the run, and unset ones are skipped. With --frames 3 the run
    // goes on at 0, 1 and 2 frames and stops at 3. The clocks move in steps and can jump past the
    // exact value, hence >=.
    if (frames && frames_run >= *frames) return true;
    if (seconds && game_time >= *seconds) return true;
    return screenshot_at && unscaled_time >= *screenshot_at;
}

}  // namespace app
