// Damaged templates never bring the game down: every mutation of a sound world either loads with
// located problems or loads sound, and building whatever loaded keeps the engine running.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/template/JsonTemplate.h"
#include "game/content/Content_Registration.h"
#include "game/content/Design_Rules.h"

// Makes 150 damaged copies of one sound world and takes each through parsing, rule checks,
// building and three frames.
TEST(Mutations, DamagedWorldsAreReportedOrSoundAndAlwaysBuild) {
    std::ifstream in(std::string(OR_TEST_FIXTURES) + "/templates/sound_world.json");
    std::stringstream s;
    s << in.rdbuf();
    const std::string original = s.str();
    const std::string alphabet = "{}[]\":,0123456789.-eE/ abcxyzMTtrufalsn";
    // The fixed seed gives the same mutants on every run, so a failing round can be repeated.
    std::mt19937 rng(1234);
    int refused = 0;
    engine::Log::set_sink([](std::string_view) {});
    for (int round = 0; round < 150; ++round) {
        std::string text = original;
        const int edits = 1 + static_cast<int>(rng() % 4);
        // An erase may empty the text; the check then stops the loop before a modulo by zero.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = rng() % text.size();
            switch (rng() % 3) {
                case 0: text.erase(at, 1 + rng() % 8); break;
                case 1: text.insert(at, 1, alphabet[rng() % alphabet.size()]); break;
                default: text[at] = alphabet[rng() % alphabet.size()]; break;
            }
        }
        auto t = engine::JsonTemplate::parse(text, "mutant.json", Content_Registration::Types());
        // Runs before problems() is walked, so whatever it adds there must also carry a line and a
        // message.
        Design_Rules::Check(*t, nullptr);
        for (const auto& p : t->problems()) {
            EXPECT_GE(p.line, 1) << p.format();
            EXPECT_FALSE(p.message.empty());
        }
        refused += t->ok() ? 0 : 1;
        engine::Engine engine;
        engine.add<engine::PhysicsWorld>();
        // Refused templates are built as well, each in a fresh engine so that rounds can't affect
        // one another.
        engine.scene().instantiate(*t);
        engine.run_frames(3, 1.0f / 60.0f);
    }
    engine::Log::set_sink({});
    EXPECT_GT(refused, 100);  // the damage is seen, not silently accepted
}
