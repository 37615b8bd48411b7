/*
 * Keeps asking Ads_Controller for the home banner until it reports success or the attempts run
 * out. Every attempt first kills the pending timer, so a restart through Show_Banner_Home leaves
 * one chain running.
 */
#include "game/ads/Check_Load_Banner.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "game/ads/Ads_Controller.h"

void Check_Load_Banner::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Check_Load_Banner>("Check_Load_Banner");
}

void Check_Load_Banner::Show_Banner_Home() {
    count_Show_Banner_Home = 0;
    Reload_Call_Banner_Home();
}

void Check_Load_Banner::Reload_Call_Banner_Home() {
    Kill_Show_Banner_Home();
    // Tested before the increment: calls at 0, 1 and 2 go ahead, and the one at 3 stops.
    if (count_Show_Banner_Home > 2) return;
    ++count_Show_Banner_Home;
    if (Ads_Controller::Get_Is_Show_Banner_Success()) return;
    Ads_Controller::Force_Show_Banner();
    engine::Ref<Check_Load_Banner> self(this);
    m_Tween_Reload_Call_Banner_Home = engine::Engine::current().scheduler().delayed_call(5.0f, [self] {
        if (!self) return;
        engine::Log::info("banner view : Reload_Call_Banner_Home ", self->count_Show_Banner_Home);
        self->Reload_Call_Banner_Home();
    }, true);
    m_Tween_Reload_Call_Banner_Home.set_owner(*this);
}
