#pragma once
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/runtime/Subsystem.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Scheduler.h"

namespace engine {

// The running engine: the scene, the scheduler, the clocks and the plugged-in subsystems.
// One engine is current at a time (tests make a fresh one per case).
//
// Frame order:
//   1 input  2 fixed steps  3 update  4 scheduler  5 physics sync and triggers  6 late update
//   7 draw   8 end of frame (destructions, scene load)
class Engine {
public:
    Engine();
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
    template <class T>
    T* get() const {
        for (auto& s : systems_)
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.ptr.get());
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.ptr.get())) return t;
        return nullptr;
    }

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
    Engine* previous_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Scene> scene_;
    std::vector<Entry> systems_;
    float fixed_accumulator_ = 0.0f;
    bool quit_ = false;
};

}  // namespace engine
