#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

// The most AI runners a race takes (--runners).
inline constexpr int kMaxRunners = 99;

// Everything the command line can set.
struct AppOptions {
    // Longest run --seconds may ask for (about 115 days of game time).
    static constexpr double kMaxSeconds = 1e7;

    bool headless = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    unsigned long long seed = 0;
    bool seed_given = false;
    std::string data_dir;
    std::string input_file;
    bool autoplay = false;
    // 1-based world to play in this run only (as if picked at home); nothing is stored for it.
    std::optional<int> world;
    std::optional<int> runners;  // AI runners in the race; the scene's own count when unset
    std::string trace_file;
    int trace_every = 10;
    std::string screenshot_file;
    // Unscaled seconds at which the windowed run stops (and takes its screenshot): unlike
    // --seconds it runs on while a full-screen ad, the pause or a dialog holds the game clock.
    std::optional<double> screenshot_at;
    bool offline = false;
    std::string config_url;
    float ad_fill = 1.0f;      // chance that a placeholder ad load finds an ad
    float ad_latency = 0.5f;   // mean seconds a placeholder ad takes to load
    std::vector<std::string> validate_files;
    std::string fix_ground_layer_file;
    bool stats = false;
    // Share of each side of the window the 3D world is drawn at; unset: RenderScale's choice
    // for the GL (lower on a software renderer).
    std::optional<float> render_scale;
    bool ad_free = false;
    bool full_coin = false;
    bool gizmos = false;
    bool skip_loading = false;
    bool no_log = false;
    bool log = false;  // mirror the debug log on the console

    // Whether a windowed run has reached its end before its next frame: --frames counts frames
    // drawn, --seconds game time, --screenshot-at unscaled time.
    bool run_over(long frames_run, double game_time, double unscaled_time) const;
};

// Parses argv; returns an exit code when the program should stop at once (help, bad option).
std::optional<int> parse_options(int argc, char** argv, AppOptions& out);

}  // namespace app
