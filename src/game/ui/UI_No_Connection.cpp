/*
 * Wraps the dialog's opening and closing in a scale animation of its panel. Both buttons first
 * shrink the panel and do their real work in the animation's completion, so the close action or
 * the network check runs after the panel has gone from view. One tween member serves both
 * directions, and starting either animation kills the other.
 */
#include "game/ui/UI_No_Connection.h"
#include "game/foundation/Managers.h"

#include "engine/core/Trace.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdManager.h"
#include "game/audio/SoundController.h"

void UI_No_Connection::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<UI_No_Connection>("UI_No_Connection").field("m_Layout", &UI_No_Connection::m_Layout);
}

void UI_No_Connection::Open_UI(std::function<void()> actionClose) {
    m_Action_Close = std::move(actionClose);
    engine::Trace::event("no_connection_open");
    Open_UI();
}

void UI_No_Connection::Play_Anim_Show() {
    m_Tween_Scale.kill();
    if (!m_Layout) return;
    m_Layout->set_local_scale(glm::vec3(0.0f));
    m_Tween_Scale = engine::tweens::scale(*m_Layout, glm::vec3(1.0f), kAnimSeconds);
}

void UI_No_Connection::Play_Anim_Hide(std::function<void()> action_Complete) {
    m_Tween_Scale.kill();
    if (!m_Layout) {
        // Without a panel there is nothing to wait for, so the completion runs at once and the
        // buttons still work.
        if (action_Complete) action_Complete();
        return;
    }
    // The opening animation may have been cut off halfway; the shrink starts from full size either
    // way.
    m_Layout->set_local_scale(glm::vec3(1.0f));
    m_Tween_Scale = engine::tweens::scale(*m_Layout, glm::vec3(0.0f), kAnimSeconds);
    m_Tween_Scale.on_complete(std::move(action_Complete));
}

void UI_No_Connection::_Btn_Cancel_OnClick() {
    SoundController::Play_Sound_Clicks();
    // A press in the very frame the dialog opened must not be undone by its opening animation.
    OnReadyStart();
    engine::Ref<UI_No_Connection> self(this);
    Play_Anim_Hide([self] {
        if (!self) return;
        // The action is taken out and the member emptied before the call, so it runs once per
        // opening and the dialog does not keep its captures.
        auto action = std::move(self->m_Action_Close);
        self->m_Action_Close = nullptr;
        if (action) action();
        self->Close_UI();
    });
}

void UI_No_Connection::_Btn_Retry_On_Click() {
    SoundController::Play_Sound_Clicks();
    OnReadyStart();
    engine::Ref<UI_No_Connection> self(this);
    Play_Anim_Hide([self] {
        if (!self) return;
        AdManager* ads = Managers::Optional<AdManager>();
        // A missing ad manager counts as offline, so the dialog pops up again.
        const bool online = ads && ads->Force_Check_Has_Internet();
        engine::Trace::event("no_connection_retry", {{"online", online}});
        if (online)
            self->Close_UI();
        else
            self->Play_Anim_Show();
    });
}
