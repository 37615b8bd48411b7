#pragma once
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

namespace detail {
// One address per type: the key of a run's piece of that type.
template <class T>
inline constexpr char kRunPartKey = 0;
}  // namespace detail

// What one run keeps for the static entry points of the engine's modules: the clocks (Time), the
// random source (Random), the trace (Trace), the layer names (Layers), the focus state
// (AppLifecycle), the scheduler. The running Engine is the run context (it derives from this
// class), and the current one is the one lookup root of every static call: two engines never
// share a clock or a generator, and a new engine starts clean.
//
// Each module keeps its own piece here, part<T>(), made with T's default constructor the first
// time it is asked for and destroyed with the run (the last made first), so this class knows no
// module above it. With no engine there is no run: a static call that needs one asks through
// current_part<T>(), which stops a debug build (OR_EXPECT) and, in a release build, logs and
// returns null so the caller answers with its documented fallback.
//
// Runs nest: a context made while another is current becomes current and gives the place back
// when it goes (engines are destroyed in the reverse order of their making).
class RunContext {
public:
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    // The running engine's context; null when no engine runs.
    static RunContext* current();

    // This run's piece of type T, made on first use.
    template <class T>
    T& part() {
        if (T* t = find<T>()) return *t;
        auto piece = std::make_shared<T>();
        T& ref = *piece;
        parts_.push_back({&detail::kRunPartKey<T>, std::move(piece)});
        return ref;
    }
    // This run's piece of type T if it has been made; null otherwise.
    template <class T>
    T* find() const {
        for (const auto& p : parts_)
            if (p.key == &detail::kRunPartKey<T>) return static_cast<T*>(p.piece.get());
        return nullptr;
    }
    // Destroys this run's piece of type T now, when its owner needs it gone before the others.
    template <class T>
    void drop() {
        for (auto it = parts_.begin(); it != parts_.end(); ++it)
            if (it->key == &detail::kRunPartKey<T>) {
                auto piece = std::move(it->piece);  // destroyed after the list is consistent again
                parts_.erase(it);
                return;
            }
    }

    // The current run's piece of type T; with no engine, loud (see above) and null. `what` names
    // the state for the message ("the clocks (Time)").
    template <class T>
    static T* current_part(std::string_view what) {
        RunContext* run = current();
        if (!run) {
            report_no_run(what);
            return nullptr;
        }
        return &run->part<T>();
    }

protected:
    RunContext();   // becomes the current run
    ~RunContext();  // the run current before this one becomes current again

private:
    struct Part {
        const void* key;
        std::shared_ptr<void> piece;
    };
    // The broken invariant of a static call made with no engine (stops a debug build).
    static void report_no_run(std::string_view what);

    std::vector<Part> parts_;
    RunContext* previous_;
};

}  // namespace engine
