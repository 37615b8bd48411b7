/*
 * Runs the start-up loading bar by random steps, not by real loading work, and tries to show an
 * app-open advertisement near its end. start launches the LoadingIEFake routine, which passes each
 * step through Step_Ad and finally hides the screen. The two share isShowADLoading and count_AOA
 * on the screen.
 */
#include "game/ui/UILoadManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "engine/tween/Routine.h"
#include "game/ads/Ads_Controller.h"
#include "game/foundation/Managers.h"
#include "game/foundation/RootManager.h"
#include "game/ui/UISlider.h"

namespace {

// One step of the bar at p: the app-open advertisement once the bar reaches three quarters.
float Step_Ad(UILoadManager& screen, float p) {
    if (p < 0.75f) return p;
    // Marks the advertisement as done without showing one; 0.99 is past the routine's limit of
    // 0.9, so the loading ends after this step's wait.
    if (RootManager::Is_Ad_Free_Build()) {
        screen.isShowADLoading = true;
        return 0.99f;
    }
    Ads_Scheduler* ads = Ads_Controller::Get_Scheduler();
    if (screen.isShowADLoading || !ads) return p;
    if (ads->IsAdAvailable()) {
        ads->Show_Ad_Open_If_Available();
        screen.isShowADLoading = true;
        engine::Trace::event("loading_start_app_open");
        return 0.99f;
    }
    // No advertisement is ready: the first three such steps ask for a load, later ones only check
    // again. The bar does not wait for it and can finish without one.
    ++screen.count_AOA;
    if (screen.count_AOA <= 3) ads->Load_Ad_App_Open();
    return p;
}

engine::Routine LoadingIEFake(engine::Ref<UILoadManager> self) {
    UISlider* bar = self && self->uISlider ? self->uISlider.get() : nullptr;
    if (!bar) co_return;
    bar->SetSliderStart();
    float p = 0.0f;
    while (true) {
        const float wait = engine::Random::range(0.1f, 1.5f);
        p += engine::Random::range(0.05f, 0.15f);
        // At 0.74 a step of 0.10 gives 0.84, which becomes 0.99 if an advertisement is shown and
        // otherwise stays, so the loop goes on.
        p = Step_Ad(*self, p);
        if (UISlider* b = self->uISlider.get()) b->SetSliderPencent(p);
        engine::Log::info("LOADING 01: ", p, "--------", p);
        co_await engine::seconds(wait);
        // The screen can be destroyed during the wait, so it is checked before its members are
        // used again.
        if (!self) co_return;
        if (p >= 0.9f) break;
    }
    engine::Log::info("LOADING: ", p);
    if (UISlider* b = self->uISlider.get()) b->SetSliderEnd();
    if (RootManager* root = Managers::Optional<RootManager>()) root->Set_Is_Loading_Start_Game(false);
    engine::Trace::event("loading_start_done", {{"progress", p}});
    self->game_object().set_active(false);
}

}  // namespace

void UILoadManager::start() {
    count_AOA = 0;
    if (uISlider) {
        engine::Scheduler* scheduler = engine::Scheduler::current();
        // Ends an earlier run first, so that two routines never drive the same bar.
        scheduler->stop_routine(m_Routine);
        m_Routine = scheduler->start_routine(this, LoadingIEFake(engine::Ref<UILoadManager>(this)));
    }
    // The routine lowers this flag when it finishes, which comes after at least one wait and so
    // after this line.
    if (RootManager* root = Managers::Optional<RootManager>()) root->Set_Is_Loading_Start_Game(true);
}

bool UILoadManager::Is_Running() const {
    const engine::Scheduler* scheduler = engine::Scheduler::current();
    return scheduler && scheduler->routine_running(m_Routine);
}

void UILoadManager::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<UILoadManager>("UILoadManager").field("uISlider", &UILoadManager::uISlider);
}
