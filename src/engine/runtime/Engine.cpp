#include "engine/runtime/Engine.h"

#include <stdexcept>

#include "engine/core/Check.h"
#include "engine/core/Time.h"

namespace engine {

Engine::Engine(std::uint64_t seed) : scheduler_(&part<Scheduler>()) {
    Random::seed(seed);
    scene_ = std::make_unique<Scene>();
}

Engine::~Engine() {
    // Objects go first, while the services they may call in on_destroy are still there.
    scene_->destroy_everything();
    while (!systems_.empty()) systems_.pop_back();
    lent_.clear();
    scene_.reset();
    drop<Scheduler>();
    scheduler_ = nullptr;
    templates_.reset();
}

bool Engine::first_time(std::string_view key) {
    if (said_.find(key) != said_.end()) return false;
    said_.emplace(key);
    return true;
}

void Engine::set_templates(std::shared_ptr<TemplateLibrary> library) {
    templates_ = std::move(library);
    scene_->set_templates(templates_.get());
}

Engine& Engine::current() {
    // Release builds throw instead: the frame's hook guard reports it and the frame goes on.
    Engine* engine = current_or_null();
    if (!OR_EXPECT(engine != nullptr, "no engine is running; build an engine::Engine before calling game code"))
        throw std::logic_error("no engine is running");
    return *engine;
}
// Every run context is an engine: RunContext's constructor is protected and only Engine derives.
Engine* Engine::current_or_null() { return static_cast<Engine*>(RunContext::current()); }

void Engine::step(float unscaled_delta) {
    // Indexed loops: a hook may add a subsystem (services are added on first use).
    Time::begin_frame(unscaled_delta);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].ptr->input_step();

    fixed_accumulator_ += Time::delta_time();
    int guard = 0;
    while (fixed_accumulator_ >= Time::kFixedDelta - 1e-6f && guard++ < 16) {
        fixed_accumulator_ -= Time::kFixedDelta;
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].ptr->fixed_step(Time::kFixedDelta);
    }
    if (guard >= 16) fixed_accumulator_ = 0.0f;

    scene_->run_update();
    scheduler_->tick(Time::delta_time(), Time::unscaled_delta_time());
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].ptr->sync_step();
    scene_->run_late_update();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].ptr->draw_step();
    scene_->end_of_frame();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].ptr->end_frame();
}

void Engine::run_frames(int frames, float delta) {
    for (int i = 0; i < frames && !quit_; ++i) step(delta);
}

void Engine::run_seconds(float seconds, float delta) {
    const int n = static_cast<int>(seconds / delta + 0.5f);
    run_frames(n, delta);
}

}  // namespace engine
