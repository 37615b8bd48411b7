// World and hazard templates as a designer or an attacker may write them: parsed, checked by the
// game's design rules, and, when sound, built and run for a few frames as the game would.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/template/JsonTemplate.h"
#include "engine/scene/template/TemplateLibrary.h"
#include "game/content/Content_Registration.h"
#include "game/content/Design_Rules.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::set_sink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto library = Content_Registration::Make_Library(OR_CONTENT_DIR);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto t = engine::JsonTemplate::parse(text, "fuzz.json", Content_Registration::Types(), library.get());
    Design_Rules::Check(*t, library.get());
    for (const auto& p : t->problems())
        if (p.line < 1 || p.message.empty()) __builtin_trap();  // every refusal is located and said
    if (t->ok()) {
        engine::Engine engine;
        engine.set_templates(library);
        engine.add<engine::PhysicsWorld>();
        engine.scene().instantiate(*t);
        engine.run_frames(3);
    }
    return 0;
}
