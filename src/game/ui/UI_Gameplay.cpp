/*
 * Feeds the race screen from the saved world and level and passes its buttons on to the character,
 * the pause panel and the rewarded video. Opening recomputes the progress first and then animates
 * the bar. The managers are looked up at the moment of use, so a press made while an optional one
 * is absent simply skips that step. The pause listener lives from enable to disable, and its
 * action ends in the same handler as the on-screen pause button unless the pause panel is already
 * open.
 */
#include "game/ui/UI_Gameplay.h"

#include "engine/scene/template/ComponentRegistry.h"
#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/Ads_Controller.h"
#include "game/ads/Time_Break_Manager.h"
#include "game/audio/SoundController.h"
#include "game/characters/Character_Controller.h"
#include "game/foundation/DataSaved.h"
#include "game/game_flow/Check_Point_Manager.h"
#include "game/game_flow/Game_Controller.h"
#include "game/game_flow/Map_Controller.h"
#include "game/game_flow/Map_Manager.h"
#include "game/ui/Canvas_Gameplay.h"
#include "game/ui/Global_Canvas_Manager.h"
#include "game/ui/UI_Pause.h"
#include "game/foundation/Managers.h"

namespace {
Time_Break_Manager* time_break() { return Managers::Optional<Time_Break_Manager>(); }
}  // namespace

void UI_Gameplay::OnReadyOpenUI() {
    Update_UI_Progress();
    if (engine::ui::Slider* bar = m_Progress.get()) {
        // A reopening within 0.25 s would otherwise leave the earlier tween writing the same scale
        // as the new one.
        m_Tween_Progress.kill();
        bar->transform().set_local_scale(glm::vec3(0.0f));
        m_Tween_Progress = engine::tweens::scale(bar->transform(), glm::vec3(1.0f), 0.25f);
    }
}

void UI_Gameplay::Update_UI_Progress() {
    const Type_Map world = DataSaved::Get_Curr_Type_Map();
    // The saved level counts from zero. With level 2 saved and 8 checkpoints in the loaded map,
    // the text reads "Progress: 3/8" and the bar stands at 0.375.
    const int reached = DataSaved::Get_Current_Level(world) + 1;
    Map_Manager* maps = Managers::Required<Map_Manager>("the progress shows no world");
    // Each lookup tolerates a missing link before it, so without a loaded map the total is 0 and
    // the text still gets written, as "1/0" for the first level.
    Map_Controller* map = maps ? maps->Get_Map_Controller() : nullptr;
    Check_Point_Manager* cp = map ? map->Get_Check_Point_Manager() : nullptr;
    const int total = cp ? cp->Get_Max_Check_Point() : 0;
    m_Text_Progress = "Progress: " + std::to_string(reached) + "/" + std::to_string(total);
    // A world without checkpoints has no progress to show.
    m_Value_Progress = total > 0 ? std::clamp(static_cast<float>(reached) / static_cast<float>(total), 0.0f, 1.0f) : 0.0f;
    m_Text_World = "World " + std::to_string(static_cast<int>(world) + 1);
    if (m_Txt_World) m_Txt_World->text = m_Text_World;
    if (m_Txt_Progress) m_Txt_Progress->text = m_Text_Progress;
    // The bar takes the clamped value, so a saved level past the last checkpoint fills it and no
    // more, while the text keeps the unclamped number.
    if (m_Progress) m_Progress->set_value(m_Value_Progress);
}

void UI_Gameplay::Set_Active_Btn_Skip_Level(bool is_Active) {
    if (m_Btn_Skip_Level) m_Btn_Skip_Level->set_active(is_Active);
}

bool UI_Gameplay::Get_Active_Btn_Skip_Level() const { return m_Btn_Skip_Level && m_Btn_Skip_Level->active_self(); }

void UI_Gameplay::_Btn_Jump_OnClick() {
    if (m_Character_Controller) m_Character_Controller->Jump();
}

void UI_Gameplay::_Btn_Pause_OnClick() {
    SoundController::Play_Sound_Clicks();
    if (Canvas_Gameplay* canvas = Managers::Optional<Canvas_Gameplay>())
        if (UI_Pause* pause = canvas->Get_UI_Pause()) pause->Open_UI();
}

void UI_Gameplay::_Btn_Skip_Level_OnClick() {
    SoundController::Play_Sound_Clicks();
    // The countdown stands while the video is up. Both outcomes in the callback set it going
    // again: a failed video continues it where it stopped, a watched one starts it afresh.
    if (Time_Break_Manager* t = time_break()) t->Pause_Time_Break();
    // The callback captures nothing of this screen and looks the managers up again, because they
    // may have changed by the time the video ends.
    Ads_Controller::Show_Video_Reward([](bool success) {
        if (!success) {
            if (Time_Break_Manager* t = time_break()) t->Continue_Time_Break();
            return;
        }
        if (Time_Break_Manager* t = time_break()) t->Init_Time_Break();
        Game_Controller* gc = Managers::Required<Game_Controller>("the race does not answer the screens");
        // The countdown has already been restarted here, so a missing race controller costs the
        // skip but does not leave the countdown paused.
        if (!gc) return;
        gc->Skip_Level();
        engine::Ref<Game_Controller> ref(gc);
        engine::Scheduler::current()
            ->delayed_call(0.25f, [ref] {
                // Both the controller and its player are checked again, since either may have gone
                // during the 0.25 s wait.
                if (ref && ref->m_Player) ref->m_Player->On_Restart(false);
            }, true)
            .set_owner(*gc);
    });
}

void UI_Gameplay::on_enable() {
    if (engine::InputSystem* input = engine::InputSystem::current()) {
        engine::Ref<UI_Gameplay> self(this);
        // The listener holds a checked reference instead of a bare this pointer, and it reacts to
        // the press, not to the release.
        m_Pause_Listener = input->add_pause_listener([self](const engine::InputValue& v) {
            if (self && v.is_pressed()) self->On_Pause_Action();
        });
    }
}

void UI_Gameplay::on_disable() {
    // Zero stands for no listener, which is the case when no input system was there on enable.
    if (m_Pause_Listener == 0) return;
    if (engine::InputSystem* input = engine::InputSystem::current()) input->remove_listener(m_Pause_Listener);
    m_Pause_Listener = 0;
}

void UI_Gameplay::On_Pause_Action() {
    Canvas_Gameplay* canvas = Managers::Optional<Canvas_Gameplay>();
    if (!canvas) return;
    UI_Pause* pause = canvas->Get_UI_Pause();
    // A panel that is already closing is not exited a second time; the press goes on to the checks
    // below.
    if (pause && pause->Is_Open() && !pause->Is_Closing()) {
        pause->OnClickExit();
        return;
    }
    // Not over a dialog that waits for an answer, nor under an overlay (the pause would open
    // beneath it, out of reach, and freeze the time break's announcement).
    if (canvas->Is_Dialog_Open()) return;
    if (auto* overlays = Managers::Optional<Global_Canvas_Manager>(); overlays && overlays->Is_Overlay_Open()) return;
    _Btn_Pause_OnClick();
}

void UI_Gameplay::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<UI_Gameplay>("UI_Gameplay")
        .field("m_Character_Controller", &UI_Gameplay::m_Character_Controller)
        .field("m_Btn_Skip_Level", &UI_Gameplay::m_Btn_Skip_Level)
        .field("m_Txt_World", &UI_Gameplay::m_Txt_World)
        .field("m_Progress", &UI_Gameplay::m_Progress)
        .field("m_Txt_Progress", &UI_Gameplay::m_Txt_Progress);
}
