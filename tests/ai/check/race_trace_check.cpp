// Reads the trace of one headless autoplay run and checks the race it records:
//   - the world's end is reached (world_finished) within the allowed game time;
//   - every AI runner in the race runs past two consecutive checkpoint gates (coming from behind
//     the first) with no restart of its own in between;
//   - at least one AI runner overtakes the player by running (not by a respawn, its own or the
//     player's) and shows its happy bubble at that moment.
//   race_trace_check TRACE.jsonl WORLD(1-based) MAX_SECONDS
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

struct Sample {
    long frame;
    double t;
    double z;
};

struct Runner {
    std::vector<Sample> pos;
    std::vector<long> restarts;  // frames
    std::vector<double> restart_t;
};

// Consecutive gates i, i+1 run past within one life (between two restarts): the runner is at or
// behind gate i, later beyond it, and later still beyond gate i + 1. An AI runner comes back at
// the player's spawn point, which is a checkpoint's gate, so a life may start right on gate i.
int Best_Gate_Pair(const Runner& r, const std::vector<double>& gates) {
    std::size_t k = 0;
    int found = -1;
    std::vector<Sample> life;
    auto judge = [&] {
        for (std::size_t g = 0; g + 1 < gates.size() && found < 0; ++g) {
            bool behind = false, past_first = false;
            for (const Sample& s : life) {
                if (!past_first) {
                    if (s.z <= gates[g]) behind = true;
                    else if (behind && s.z > gates[g]) past_first = true;
                } else if (s.z > gates[g + 1]) {
                    found = static_cast<int>(g);
                    break;
                }
            }
        }
        life.clear();
    };
    for (const Sample& s : r.pos) {
        while (k < r.restarts.size() && r.restarts[k] <= s.frame) {
            judge();
            ++k;
        }
        life.push_back(s);
    }
    judge();
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: race_trace_check TRACE.jsonl WORLD MAX_SECONDS\n");
        return 2;
    }
    const int world = std::stoi(argv[2]) - 1;
    const double max_seconds = std::stod(argv[3]);
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "race_trace_check: cannot read %s\n", argv[1]);
        return 2;
    }

    std::vector<double> gates;
    bool have_course = false;
    double start_t = -1.0, finished_t = -1.0;
    long start_frame = -1;
    std::map<std::string, Runner> ais;
    Runner player;
    struct Pass {
        long frame;
        double t;
        std::string runner;
    };
    std::vector<Pass> passes;
    std::set<std::pair<long, std::string>> happy_bubbles;
    int lines = 0;

    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        nlohmann::json j;
        try {
            j = nlohmann::json::parse(line);
        } catch (const std::exception&) {
            std::fprintf(stderr, "race_trace_check: bad line %d\n", lines + 1);
            return 1;
        }
        ++lines;
        const std::string ev = j.value("event", std::string());
        const long frame = j.value("frame", 0L);
        const double t = j.value("t", 0.0);
        if (ev == "course" && !have_course && j.value("world", -1) == world) {
            for (const auto& z : j["checkpoints_z"]) gates.push_back(z.get<double>());
            have_course = true;
        } else if (ev == "start_play" && start_frame < 0) {
            start_frame = frame;
            start_t = t;
        } else if (ev == "world_finished" && finished_t < 0 && j.value("world", -1) == world) {
            finished_t = t;
        }
        if (start_frame < 0 || frame <= start_frame) continue;  // the race waits behind the home screen
        if (finished_t >= 0 && ev != "world_finished") continue;
        const std::string who = j.value("runner", std::string());
        const bool is_player = j.value("player", false);
        if (ev == "pos") {
            Runner& r = is_player ? player : ais[who];
            r.pos.push_back({frame, t, j["p"][2].get<double>()});
        } else if (ev == "restart") {
            Runner& r = is_player ? player : ais[who];
            r.restarts.push_back(frame);
            r.restart_t.push_back(t);
            // Where the new life starts is its first sample.
            r.pos.push_back({frame, t, j["p"][2].get<double>()});
        } else if (ev == "ai_pass" && j.value("ahead", false)) {
            passes.push_back({frame, t, who});
        } else if (ev == "emoji" && j.value("emotion", -1) == 0 && j.value("shown", false)) {
            happy_bubbles.insert({frame, who});
        }
    }

    int failures = 0;
    if (!have_course) {
        std::printf("FAIL no course event for world %d\n", world + 1);
        return 1;
    }
    if (finished_t < 0) {
        std::printf("FAIL world %d not finished in the trace\n", world + 1);
        ++failures;
    } else if (finished_t - start_t > max_seconds) {
        std::printf("FAIL world %d finished after %.1f s of play (limit %.0f s)\n", world + 1, finished_t - start_t, max_seconds);
        ++failures;
    } else {
        std::printf("world %d finished after %.1f s of play\n", world + 1, finished_t - start_t);
    }

    if (ais.empty()) {
        std::printf("FAIL no AI runner in the race\n");
        ++failures;
    }
    for (const auto& [name, r] : ais) {
        const int g = Best_Gate_Pair(r, gates);
        if (g < 0) {
            std::printf("FAIL %s never ran past two consecutive checkpoints in one life (%zu restarts)\n", name.c_str(),
                        r.restarts.size());
            ++failures;
        } else {
            std::printf("%s ran past checkpoints %d and %d in one life (%zu restarts)\n", name.c_str(), g, g + 1, r.restarts.size());
        }
    }

    // An overtaking by running: not the moment an AI comes back ahead of the player (its pass
    // check starts again from behind), nor the second after the player is put back at its
    // checkpoint behind the others.
    auto restarted_within = [](const Runner& r, double t, double seconds) {
        for (double rt : r.restart_t)
            if (rt <= t && t - rt < seconds) return true;
        return false;
    };
    int overtakes = 0;
    for (const Pass& p : passes) {
        const auto it = ais.find(p.runner);
        if (it == ais.end() || restarted_within(it->second, p.t, 0.1) || restarted_within(player, p.t, 1.0)) continue;
        if (!happy_bubbles.count({p.frame, p.runner})) continue;
        if (overtakes == 0) std::printf("%s overtook the player at %.1f s with a happy bubble\n", p.runner.c_str(), p.t - start_t);
        ++overtakes;
    }
    if (overtakes == 0) {
        std::printf("FAIL no AI runner overtook the player with a bubble\n");
        ++failures;
    } else {
        std::printf("%d overtakings with a bubble\n", overtakes);
    }
    std::printf("%s: %d lines, %d problems\n", argv[1], lines, failures);
    return failures ? 1 : 0;
}
