/*
 * Simulates an ad network on the desktop, with random but seeded outcomes and delays. A load draws
 * its result at once and answers through a timer; showing an ad puts a screen on a shared canvas,
 * holds the game clock and queues the events. input_step() drives all of it: it fires due timers,
 * then updates the ads on screen. The network owns the shared state, while ads and banners keep
 * weak pointers to it and do nothing more once it is gone.
 */
#include "engine/services/LocalAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/core/ClockHold.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Reachability.h"
#include "engine/render/AppLifecycle.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/LocalAdScreen.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
enum class Kind { Interstitial, Rewarded, AppOpen };

const char* kind_name(Kind k) {
    switch (k) {
        case Kind::Interstitial: return "interstitial";
        case Kind::Rewarded: return "rewarded";
        case Kind::AppOpen: return "app open";
    }
    return "";
}

const std::vector<LocalAdScreen::Creative>& creatives() {
    static const std::vector<LocalAdScreen::Creative> list{
        {"Sky Garden", "Grow a floating island", {0.35f, 0.75f, 0.45f, 1.0f}, "star"},
        {"Tiny Chef", "Cook against the clock", {0.95f, 0.5f, 0.3f, 1.0f}, "heart"},
        {"Rocket Rally", "Race across the stars", {0.4f, 0.55f, 0.95f, 1.0f}, "arrow"},
        {"Deep Reef", "Dive for lost treasure", {0.2f, 0.7f, 0.8f, 1.0f}, "circle"},
    };
    return list;
}

// Rounds up, so 1.8 seconds left reads "2" and the text does not reach "0" while time remains.
std::string seconds_left(double remaining) { return std::to_string(static_cast<int>(std::ceil(remaining))); }
}  // namespace

// What is on screen for one shown full-screen ad. It holds the ad: one whose owner lets go while
// it is up still closes and reports, as on a phone.
struct Showing {
    Kind kind = Kind::Interstitial;
    double started = 0.0;
    LocalAdScreen::FullScreen screen;
    std::shared_ptr<FullScreenAd> ad;
    std::function<void(const AdReward&)> on_reward;
    const bool* destroyed = nullptr;  // the ad's own flag (the ad outlives this)
    // Set when the duration has passed, so that later refreshes do not pay again.
    bool rewarded = false;
    // Set by close(); a snapshot of the shown ads may still contain this one afterwards.
    bool closed = false;
};

// Settings, random numbers, timers and shown ads behind one shared pointer. Timers live in here,
// so a timer callback must not hold a strong pointer to the state, or the two would keep each
// other alive.
struct LocalAdNetwork::State {
    Settings settings;
    std::mt19937_64 rng;
    bool initialized = false;
    Counts counts;

    struct Timer {
        double due;
        long frame;  // created in this frame: fires in a later one
        std::function<void()> fn;
    };
    std::vector<Timer> timers;

    Ref<GameObject> canvas;
    std::vector<std::shared_ptr<Showing>> showing;
    ClockHold hold{"ad"};  // the game clock stands while a full-screen ad is up
    bool been_away = false;  // the application has gone to the background in this run

    explicit State(Settings s) : settings(std::move(s)), rng(settings.seed) {}

    // Uniform in [0, 1) from the top 53 bits: the same numbers on every platform.
    double draw() { return static_cast<double>(rng() >> 11) * 0x1.0p-53; }
    // Spreads the delay from half to one and a half times the latency: 2 seconds gives at least 1
    // and less than 3. A negative latency counts as zero.
    double load_delay() { return std::max(0.0f, settings.latency) * (0.5 + draw()); }
    const LocalAdScreen::Creative& pick() {
        const auto& all = creatives();
        // draw() stays below 1, so the index stays below the size: with four creatives, 0.6 gives
        // 2.4 and so index 2.
        return all[static_cast<std::size_t>(draw() * static_cast<double>(all.size()))];
    }

    // Even a delay of 0 waits for a later frame, because run_due() skips timers created in the
    // current one. This is what keeps events from running inside the call that caused them.
    void after(double seconds, std::function<void()> fn) {
        timers.push_back({Time::unscaled_time() + seconds, Time::frame_count(), std::move(fn)});
    }

    void run_due() {
        const double now = Time::unscaled_time();
        const long frame = Time::frame_count();
        // Due timers are moved out of the list before any of them runs, since a callback may call
        // after() and grow the vector being walked.
        std::vector<Timer> due;
        for (auto it = timers.begin(); it != timers.end();) {
            // The small tolerance lets a timer fire when rounding puts its due time a hair past
            // now.
            if (it->frame < frame && it->due <= now + 1e-9) {
                due.push_back(std::move(*it));
                it = timers.erase(it);
            } else {
                ++it;
            }
        }
        // Callbacks run by due time, not by creation: one due at 1.1 runs before an earlier-made
        // one due at 1.2. Equal times keep their creation order.
        std::stable_sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) { return a.due < b.due; });
        for (auto& t : due) t.fn();
    }

    // Makes the canvas in the current scene on first use, and again whenever the reference is
    // found empty. Returns null without a running engine, which callers report as a failure to
    // show.
    GameObject* ensure_canvas() {
        if (!canvas) {
            Engine* engine = Engine::current_or_null();
            if (!engine) return nullptr;
            canvas = &LocalAdScreen::make_canvas(engine->scene());
        }
        return canvas.get();
    }

    // The outcome of a load, drawn when it is asked for.
    std::optional<AdError> load_outcome(const std::string& unit) {
        // The roll is taken before the other checks, so a load uses up the same random numbers
        // whether or not it fails early. A fill of 0.7 accepts a roll of 0.69 and refuses 0.7 and
        // above; a fill of 1 accepts every roll.
        const double roll = draw();
        if (unit.empty()) return AdError{1, "Invalid request: no ad unit"};
        if (!Reachability::current().internet_reachable()) return AdError{2, "Network error"};
        if (roll >= settings.fill) return AdError{3, "No fill"};
        return std::nullopt;
    }

    AdValue impression() const { return {settings.paid_micros, settings.currency}; }

    void pause_game() {
        if (settings.pause_game) hold.take();
    }
    void resume_game() {
        // With two ads up, closing one leaves the clock held for the other.
        if (showing.empty()) hold.release();
    }

    // Takes a shown ad off the screen and queues its closed event. The argument must not refer to
    // an element of showing itself, because the erase below would change it; the close button
    // passes its own copy.
    void close(const std::shared_ptr<Showing>& s) {
        if (s->closed) return;
        s->closed = true;
        if (s->screen.root) s->screen.root->scene().destroy(s->screen.root.get());
        // Has to come before resume_game(), which looks at whether the list is empty.
        std::erase(showing, s);
        resume_game();
        // The timer takes over the ad, so it lives until on_closed has run even if its owner has
        // let go.
        std::shared_ptr<FullScreenAd> ad = std::move(s->ad);
        after(0.0, [ad] {
            if (ad->on_closed) ad->on_closed();
        });
    }

    // Brings the text and buttons of a shown ad up to date. It counts in unscaled time, because
    // the game clock may be held while the ad is up and a countdown on it would stand still.
    void refresh(Showing& s) {
        const double elapsed = Time::unscaled_time() - s.started;
        ui::Text* status = s.screen.status.get();
        auto say = [status](const std::string& text) {
            if (status) status->text = text;
        };
        switch (s.kind) {
            case Kind::Interstitial: {
                const double left = settings.interstitial_close_after - elapsed;
                // The close button stays inactive until the wait is over. With a wait of 5 seconds
                // and 3.2 elapsed, 1.8 remain and the text reads "Close in 2".
                if (s.screen.close) s.screen.close->set_active(left <= 0.0);
                say(left > 0.0 ? "Close in " + seconds_left(left) : "");
                break;
            }
            case Kind::Rewarded: {
                const double left = settings.rewarded_duration - elapsed;
                if (left > 0.0) {
                    say("Reward in " + seconds_left(left));
                    break;
                }
                say("Reward granted");
                if (!s.rewarded) {
                    // Marked before the callback, and also when the ad has been destroyed and the
                    // reward is withheld, so the decision is made once.
                    s.rewarded = true;
                    if (s.on_reward && !*s.destroyed) s.on_reward(AdReward{settings.reward_type, settings.reward_amount});
                }
                break;
            }
            // The splash at launch greets a player who may be new; one on return says so.
            case Kind::AppOpen: say(been_away ? "Welcome back" : "Welcome"); break;
        }
    }
};

namespace {
using State = LocalAdNetwork::State;

// The part every local full-screen ad shares.
struct AdCore {
    // Weak, so an ad kept by the game does not keep the state alive. Once the network is gone,
    // can_show() is false and show() returns without an event.
    std::weak_ptr<State> state;
    Kind kind = Kind::Interstitial;
    std::string unit;
    LocalAdScreen::Creative creative;
    bool shown = false;
    bool destroyed = false;

    bool can_show() const { return !shown && !destroyed && !state.expired(); }
    std::string info() const {
        return std::string("LocalAdNetwork ") + kind_name(kind) + " unit=" + unit + " creative=" + creative.title;
    }

    // Opens the ad or queues one failed-to-open event. The self pointer must be the ad that
    // contains this core, since the shown record keeps a pointer to the core's destroyed flag and
    // relies on self to keep it valid.
    void show(const std::shared_ptr<FullScreenAd>& self, std::function<void(const AdReward&)> on_reward) {
        auto st = state.lock();
        if (!st) return;
        // Queued events hold the ad weakly: if its owner drops it before they fire and it is not
        // on screen, they are skipped.
        std::weak_ptr<FullScreenAd> weak = self;
        auto fail = [st, weak](AdError error) {
            st->after(0.0, [weak, error] {
                if (auto a = weak.lock(); a && a->on_failed_to_open) a->on_failed_to_open(error);
            });
        };
        if (!can_show()) {
            fail(AdError{0, destroyed ? "The ad was destroyed" : "The ad has already been shown"});
            return;
        }
        // Set before the chance of failure, so an ad that fails to open is used up and cannot be
        // tried again.
        shown = true;
        // An open_failure of 0 never fails, since no draw is below 0, and 1 always does.
        if (st->draw() < st->settings.open_failure) {
            fail(AdError{0, "The ad failed to open"});
            return;
        }
        GameObject* canvas = st->ensure_canvas();
        if (!canvas) {
            fail(AdError{0, "No scene to show the ad in"});
            return;
        }
        auto s = std::make_shared<Showing>();
        s->kind = kind;
        s->started = Time::unscaled_time();
        s->ad = self;
        s->on_reward = std::move(on_reward);
        s->destroyed = &destroyed;
        // The close button gets weak pointers, so its callback keeps neither the shown ad nor the
        // state alive and does nothing if either is gone.
        std::weak_ptr<Showing> ws = s;
        std::weak_ptr<State> wst = st;
        const std::string close_label = kind == Kind::AppOpen ? "Continue" : "Close";
        s->screen = LocalAdScreen::full_screen(*canvas, std::string("Ad_") + (kind == Kind::Rewarded ? "Rewarded"
                                                                             : kind == Kind::AppOpen ? "App_Open"
                                                                                                     : "Interstitial"),
                                               creative, close_label, [ws, wst] {
                                                   auto sh = ws.lock();
                                                   auto stt = wst.lock();
                                                   if (sh && stt) stt->close(sh);
                                               });
        st->showing.push_back(s);
        st->pause_game();
        // Sets the first status text and button state now instead of waiting for the next input
        // step.
        st->refresh(*s);
        const AdValue value = st->impression();
        st->after(0.0, [weak, value] {
            auto a = weak.lock();
            if (!a) return;
            // Opened comes before paid. The handlers are looked up when the timer fires, so ones
            // cleared in the meantime stay silent.
            if (a->on_opened) a->on_opened();
            if (a->on_paid) a->on_paid(value);
        });
    }
};

// Events of a destroyed ad stay silent: the owner has let go of it.
template <class Base>
class LocalFullScreen : public Base {
public:
    explicit LocalFullScreen(AdCore core) : core_(std::move(core)) {}
    bool can_show() const override { return core_.can_show(); }
    void destroy() override {
        // Clearing the handlers below does not reach the reward callback, which is kept with the
        // shown ad; refresh() reads this flag to withhold it.
        core_.destroyed = true;
        this->on_opened = nullptr;
        this->on_closed = nullptr;
        this->on_failed_to_open = nullptr;
        this->on_paid = nullptr;
    }
    std::string response_info() const override { return core_.info(); }

protected:
    AdCore core_;
};

// This and the other two formats pass shared_from_this() to the core, so they must be owned by a
// shared_ptr, as load_full_screen() makes them.
class LocalInterstitial final : public LocalFullScreen<InterstitialAd>,
                                public std::enable_shared_from_this<LocalInterstitial> {
public:
    using LocalFullScreen::LocalFullScreen;
    void show() override { core_.show(shared_from_this(), nullptr); }
};

class LocalRewarded final : public LocalFullScreen<RewardedAd>, public std::enable_shared_from_this<LocalRewarded> {
public:
    using LocalFullScreen::LocalFullScreen;
    void show(std::function<void(const AdReward&)> on_reward) override {
        core_.show(shared_from_this(), std::move(on_reward));
    }
};

class LocalAppOpen final : public LocalFullScreen<AppOpenAd>, public std::enable_shared_from_this<LocalAppOpen> {
public:
    using LocalFullScreen::LocalFullScreen;
    void show() override { core_.show(shared_from_this(), nullptr); }
};

// A banner that can be loaded again and again in the same slot. Its strip on the canvas exists
// only after a successful load, and it is removed on replacement, destroy() or destruction. It
// must be owned by a shared_ptr, since load timers find it through a weak pointer.
class LocalBanner final : public BannerView, public std::enable_shared_from_this<LocalBanner> {
public:
    LocalBanner(std::weak_ptr<State> state, std::string unit, BannerSize size, AdPosition position)
        : state_(std::move(state)), unit_(std::move(unit)), size_(size), position_(position) {}
    ~LocalBanner() override { remove_strip(); }

    void load() override {
        auto st = state_.lock();
        if (!st || destroyed_) return;
        ++st->counts.banner;
        // Numbers the loads so that only the latest one answers. If a second load starts while the
        // first is pending, the first timer carries 1, finds generation_ at 2 and stops.
        const int generation = ++generation_;
        const auto outcome = st->load_outcome(unit_);
        const LocalAdScreen::Creative creative = st->pick();
        std::weak_ptr<LocalBanner> weak = weak_from_this();
        st->after(st->load_delay(), [weak, generation, outcome, creative] {
            auto self = weak.lock();
            if (!self || self->destroyed_ || generation != self->generation_) return;
            self->finish_load(outcome, creative);
        });
    }
    void show() override {
        if (destroyed_) return;
        visible_ = true;
        if (strip_) strip_->set_active(true);
    }
    void hide() override {
        visible_ = false;
        if (strip_) strip_->set_active(false);
    }
    void destroy() override {
        destroyed_ = true;
        loaded_ = visible_ = false;
        on_loaded = nullptr;
        on_load_failed = nullptr;
        on_paid = nullptr;
        remove_strip();
    }
    bool is_loaded() const override { return loaded_; }
    bool is_visible() const override { return visible_ && loaded_ && strip_; }
    std::string response_info() const override {
        return "LocalAdNetwork banner unit=" + unit_ + " creative=" + creative_.title;
    }

private:
    // Ends a load on its timer. An error returns before the old strip is touched, so a failed
    // reload leaves the earlier banner as it was.
    void finish_load(const std::optional<AdError>& error, const LocalAdScreen::Creative& creative) {
        auto st = state_.lock();
        if (!st) return;
        if (error) {
            if (on_load_failed) on_load_failed(*error);
            return;
        }
        GameObject* canvas = st->ensure_canvas();
        if (!canvas) {
            if (on_load_failed) on_load_failed(AdError{0, "No scene to show the banner in"});
            return;
        }
        remove_strip();
        creative_ = creative;
        strip_ = &LocalAdScreen::banner(*canvas, size_, position_, creative_);
        // A successful load shows the banner even if hide() was called while it was pending.
        loaded_ = visible_ = true;
        const AdValue value = st->impression();
        if (on_loaded) on_loaded();
        if (on_paid) on_paid(value);
    }
    void remove_strip() {
        if (strip_) strip_->scene().destroy(strip_.get());
        strip_ = nullptr;
    }

    std::weak_ptr<State> state_;
    std::string unit_;
    BannerSize size_;
    AdPosition position_;
    LocalAdScreen::Creative creative_;
    Ref<GameObject> strip_;
    int generation_ = 0;
    bool loaded_ = false;
    bool visible_ = false;
    bool destroyed_ = false;
};

// Shared load path of the three full-screen formats: Ad is the interface the caller receives, Impl
// the local class behind it. Outcome, creative and delay are drawn in that order on success and
// failure alike, so the same seed and the same sequence of calls give the same results.
template <class Ad, class Impl>
void load_full_screen(const std::shared_ptr<State>& st, Kind kind, const std::string& unit,
                      AdNetwork::LoadDone<Ad> done) {
    const auto outcome = st->load_outcome(unit);
    AdCore core{st, kind, unit, st->pick()};
    // The core carries a weak pointer to the state, so this waiting timer does not keep its own
    // owner alive. Moving the core out is fine because a timer fires once.
    st->after(st->load_delay(), [outcome, core, done = std::move(done)]() mutable {
        if (!done) return;
        if (outcome) {
            done(nullptr, outcome);
            return;
        }
        done(std::make_shared<Impl>(std::move(core)), std::nullopt);
    });
}
}  // namespace

LocalAdNetwork::LocalAdNetwork() : LocalAdNetwork(Settings{}) {}

LocalAdNetwork::LocalAdNetwork(Settings settings) : state_(std::make_shared<State>(std::move(settings))) {
    // The window's focus changes are the desktop's foreground and background.
    lifecycle_listener_ = AppLifecycle::add([this](bool foreground) {
        app_state_changed(foreground ? AppState::Foreground : AppState::Background);
    });
}

void LocalAdNetwork::app_state_changed(AppState state) {
    // Recorded before the listeners run, so an app-open ad shown from one of them already sees the
    // flag and greets with "Welcome back".
    if (state == AppState::Background) state_->been_away = true;
    notify_app_state(state);
}

LocalAdNetwork::~LocalAdNetwork() {
    // The lifecycle callback captures this, so it must be removed before the object goes. The
    // clock hold is then released even if an ad is still up.
    AppLifecycle::remove(lifecycle_listener_);
    state_->hold.release();
}

// Completes on a timer after the configured delay, and initialized() turns true only then. The
// load methods do not check it, so a load asked for earlier still gets its answer.
void LocalAdNetwork::initialize(std::function<void()> on_complete) {
    std::weak_ptr<State> weak = state_;
    state_->after(state_->settings.initialize_delay, [weak, done = std::move(on_complete)] {
        auto st = weak.lock();
        if (!st) return;
        st->initialized = true;
        Log::info("local ads: ready (fill ", st->settings.fill, ", latency ", st->settings.latency, " s)");
        if (done) done();
    });
}

void LocalAdNetwork::load_interstitial(const std::string& unit, LoadDone<InterstitialAd> done) {
    // Counts requests, not ads delivered: a load that ends in an error is included, here and in
    // the other formats.
    ++state_->counts.interstitial;
    load_full_screen<InterstitialAd, LocalInterstitial>(state_, Kind::Interstitial, unit, std::move(done));
}

void LocalAdNetwork::load_rewarded(const std::string& unit, LoadDone<RewardedAd> done) {
    ++state_->counts.rewarded;
    load_full_screen<RewardedAd, LocalRewarded>(state_, Kind::Rewarded, unit, std::move(done));
}

void LocalAdNetwork::load_app_open(const std::string& unit, LoadDone<AppOpenAd> done) {
    ++state_->counts.app_open;
    load_full_screen<AppOpenAd, LocalAppOpen>(state_, Kind::AppOpen, unit, std::move(done));
}

std::shared_ptr<BannerView> LocalAdNetwork::create_banner(const std::string& unit, BannerSize size,
                                                          AdPosition position) {
    return std::make_shared<LocalBanner>(state_, unit, size, position);
}

void LocalAdNetwork::input_step() {
    // Timers go first, so an ad shown or closed by one of their callbacks is taken into account by
    // the refresh below.
    state_->run_due();
    const auto on_screen = state_->showing;  // a refresh may grant a reward that closes another
    // The copy keeps each record alive through the loop, but a closed one has given up its ad and
    // its destroyed pointer may no longer be valid, so it must be skipped.
    for (const auto& s : on_screen)
        if (!s->closed) state_->refresh(*s);
}

const LocalAdNetwork::Settings& LocalAdNetwork::settings() const { return state_->settings; }
// Affects loads asked for from now on; pending ones have already drawn their outcome.
void LocalAdNetwork::set_fill(float fill) { state_->settings.fill = fill; }
bool LocalAdNetwork::initialized() const { return state_->initialized; }
int LocalAdNetwork::full_screen_showing() const { return static_cast<int>(state_->showing.size()); }
LocalAdNetwork::Counts LocalAdNetwork::load_counts() const { return state_->counts; }

}  // namespace engine
