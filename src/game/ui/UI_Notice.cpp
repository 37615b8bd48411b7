/*
 * Shows notices by switching on an animator's object and playing its "Play" state. A reward notice
 * stores its callback and fills in the icon and text before it starts; the end-of-animation
 * handler then runs the stored callback. Since the coin notice does not touch that callback, one
 * left by an earlier reward is still set while it plays.
 */
#include "game/ui/UI_Notice.h"

#include "engine/render/AnimatorController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/MyExtensions.h"

std::shared_ptr<const engine::AnimatorController> UI_Notice::Notice_Controller() {
    // The controller is built on the first call and shared as a constant by later callers, so it
    // must not depend on anything that differs between notices.
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "Notice";
        c->default_state = "Idle";
        c->states.push_back({"Idle", 1.0f, true, "", 1.0f, 0.0f, 1.0f, {}});
        c->states.push_back({"Play", 1.6f, false, "", 1.0f, 0.0f, 1.0f, {{0.97f, "_Anim_Done"}}});
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

void UI_Notice::Play(const engine::Ref<engine::Animator>& anim) {
    engine::Animator* a = anim.get();
    if (!a) return;
    // The object has to be active before the state is played, because Disable_All_Anim has just
    // switched it off.
    a->game_object().set_active(true);
    a->play("Play", 0.0f, 0.0f);
}

void UI_Notice::Disable_All_Anim() {
    if (m_Anim_Not_Enough_Coin) m_Anim_Not_Enough_Coin->game_object().set_active(false);
    if (m_Anim_Receive_Reward) m_Anim_Receive_Reward->game_object().set_active(false);
}

void UI_Notice::Play_Anim_Not_Enough_Coin() {
    Disable_All_Anim();
    Play(m_Anim_Not_Enough_Coin);
}

void UI_Notice::Play_Anim_Receive_Reward(const std::string& icon, int number, std::function<void()> animDone) {
    // The amount becomes a title, 50 giving "+ 50", and the other overload does the rest.
    Play_Anim_Receive_Reward(icon, "+ " + std::to_string(number), std::move(animDone));
}

void UI_Notice::Play_Anim_Receive_Reward(const std::string& icon, const std::string& title, std::function<void()> animDone) {
    // This replaces the previous callback even when the new one is empty, so an old reward's
    // action cannot run for this notice.
    m_Action_Anim_Done = std::move(animDone);
    Disable_All_Anim();
    if (engine::ui::Image* img = m_Icon_Receive_Reward.get()) img->sprite = icon;
    MyExtensions::Set_Text(m_Value_Receive_Reward, title);
    Play(m_Anim_Receive_Reward);
}

void UI_Notice::Anim_Notice_Done() {
    if (m_Action_Anim_Done) m_Action_Anim_Done();
}

void UI_Notice::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<UI_Notice>("UI_Notice")
        .field("m_Anim_Not_Enough_Coin", &UI_Notice::m_Anim_Not_Enough_Coin)
        .field("m_Anim_Receive_Reward", &UI_Notice::m_Anim_Receive_Reward)
        .field("m_Icon_Receive_Reward", &UI_Notice::m_Icon_Receive_Reward)
        .field("m_Value_Receive_Reward", &UI_Notice::m_Value_Receive_Reward);
}
