#pragma once
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RunContext.h"
#include "engine/runtime/Subsystem.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Scheduler.h"

namespace engine {

class TemplateLibrary;

// The running engine: the scene, the scheduler, the clocks, the plugged-in subsystems, the
// services lent to it and the template library. One engine is current at a time (tests make a
// fresh one per case); everything a run needs belongs to it, so a new engine starts clean. It is
// the run context (engine/core/RunContext.h) through which the static entry points of the lower
// modules (Time, Random, Trace, Layers, Scheduler::current()) reach the running engine's state.
//
// How code reaches a service: whoever builds the engine adds the subsystems it owns
// (engine.add<PhysicsWorld>()) and lends the objects that live elsewhere (engine.lend<T>(&x));
// code holding the engine calls get<T>(), and the static entry points the game's design asks for
// (PreferenceStore::current(), Ads_Controller::Show_Video_Reward) look them up in the current
// engine.
//
// Frame order:
//   1 input  2 fixed steps  3 update  4 scheduler  5 physics sync and triggers  6 late update
//   7 draw   8 end of frame (destructions, scene load)
class Engine : public RunContext {
public:
    // The seed starts the run's random source (Random): the same seed and input, the same run.
    explicit Engine(std::uint64_t seed = Random::kDefaultSeed);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* current_or_null();

    Scene& scene() { return *scene_; }
    Scheduler& scheduler() { return *scheduler_; }

    template <class T, class... Args>
    T& add(Args&&... args) {
        auto p = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *p;
        systems_.push_back({std::type_index(typeid(T)), std::move(p)});
        return ref;
    }
    // The subsystem or lent service of type T (or derived from it); null when there is none.
    template <class T>
    T* get() const {
        if constexpr (std::is_base_of_v<Subsystem, T>) {
            for (auto& s : systems_)
                if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.ptr.get());
            for (auto& s : systems_)
                if (auto* t = dynamic_cast<T*>(s.ptr.get())) return t;
        }
        for (auto& l : lent_)
            if (l.type == std::type_index(typeid(T))) return static_cast<T*>(l.ptr);
        return nullptr;
    }

    // Lends the engine a service it does not own (a test double, a manager that lives in the
    // scene): get<T>() finds it until it is withdrawn with lend<T>(nullptr). The lender keeps it
    // alive while lent and withdraws it before it goes.
    template <class T>
    void lend(T* service) {
        const std::type_index type(typeid(T));
        for (auto it = lent_.begin(); it != lent_.end(); ++it)
            if (it->type == type) {
                lent_.erase(it);
                break;
            }
        if (service) lent_.push_back({type, service});
    }

    // The subsystem T that every engine can run with (platform services: application info,
    // reachability, opening an address, the preference store). An engine built without one gets
    // one with default settings on first use, and the log says so once, naming it.
    template <class T>
    T& service(std::string_view name) {
        if (T* t = get<T>()) return *t;
        Log::info("engine: no ", name, " was added; using one with default settings");
        return add<T>();
    }

    // True the first time key is asked about in this engine's run, false after: for messages
    // that say a thing once instead of every frame.
    bool first_time(std::string_view key);

    // The template library of the run: where template links that name no library resolve and
    // where the game finds its effects and skins by name. Null until set.
    void set_templates(std::shared_ptr<TemplateLibrary> library);
    TemplateLibrary* templates() const { return templates_.get(); }

    // One frame of the given real duration.
    void step(float unscaled_delta);
    void run_frames(int frames, float delta = 1.0f / 60.0f);
    void run_seconds(float seconds, float delta = 1.0f / 60.0f);

    void request_quit() { quit_ = true; }
    bool quit_requested() const { return quit_; }

private:
    struct Entry {
        std::type_index type;
        std::unique_ptr<Subsystem> ptr;
    };
    struct Lent {
        std::type_index type;
        void* ptr;
    };
    // Outlives the scene: the scene's objects and builders hold templates parsed against it.
    std::shared_ptr<TemplateLibrary> templates_;
    Scheduler* scheduler_;  // a piece of the run, so that Scheduler::current() finds it
    std::unique_ptr<Scene> scene_;
    std::vector<Entry> systems_;
    std::vector<Lent> lent_;
    std::set<std::string, std::less<>> said_;
    float fixed_accumulator_ = 0.0f;
    bool quit_ = false;
};

}  // namespace engine
