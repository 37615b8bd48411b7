#include "game/ui/Canvas_Gameplay.h"

#include <algorithm>

#include "engine/core/Trace.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "engine/tween/Scheduler.h"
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
#include "game/ui/UI_Skip_Level.h"

namespace {
void show(const engine::Ref<engine::GameObject>& screen, const char* name, bool open) {
    if (screen) screen->set_active(open);
    engine::Trace::event("screen", {{"name", name}, {"open", open}});
}
}  // namespace

void Canvas_Gameplay::Open_UI_Gameplay() {
    show(m_UI_Gameplay, "UI_Gameplay", true);
    Update_UI_Progress();
}

void Canvas_Gameplay::Close_UI_Gameplay() { show(m_UI_Gameplay, "UI_Gameplay", false); }

void Canvas_Gameplay::Open_UI_Home() { show(m_UI_Home, "UI_Home", true); }

void Canvas_Gameplay::Close_UI_Home() { show(m_UI_Home, "UI_Home", false); }

bool Canvas_Gameplay::Is_Open_UI_Gameplay() const { return m_UI_Gameplay && m_UI_Gameplay->active_self(); }

void Canvas_Gameplay::Set_Active_Btn_Skip_Level(bool is_Active) {
    if (m_Btn_Skip_Level) m_Btn_Skip_Level->set_active(is_Active);
}

bool Canvas_Gameplay::Get_Active_Btn_Skip_Level() const { return m_Btn_Skip_Level && m_Btn_Skip_Level->active_self(); }

void Canvas_Gameplay::Update_UI_Progress() {
    const Type_Map world = DataSaved::Get_Curr_Type_Map();
    const int reached = DataSaved::Get_Current_Level(world) + 1;
    Map_Controller* map = Map_Manager::Instance ? Map_Manager::Instance->Get_Map_Controller() : nullptr;
    Check_Point_Manager* cp = map ? map->Get_Check_Point_Manager() : nullptr;
    const int total = cp ? cp->Get_Max_Check_Point() : 0;
    m_Txt_Progress = "Progress: " + std::to_string(reached) + "/" + std::to_string(total);
    // A world without checkpoints has no progress to show.
    m_Progress = total > 0 ? std::clamp(static_cast<float>(reached) / static_cast<float>(total), 0.0f, 1.0f) : 0.0f;
    m_Txt_World = "World " + std::to_string(static_cast<int>(world) + 1);
    if (m_Label_World) m_Label_World->text = m_Txt_World;
    if (m_Label_Progress) m_Label_Progress->text = m_Txt_Progress;
    if (m_Slider_Progress) m_Slider_Progress->set_value(m_Progress);
}

void Canvas_Gameplay::_Btn_Skip_Level_OnClick() {
    SoundController::Play_Sound_Clicks();
    if (Time_Break_Manager::Instance) Time_Break_Manager::Instance->Pause_Time_Break();
    Ads_Controller::Show_Video_Reward([](bool success) {
        if (!success) {
            if (Time_Break_Manager::Instance) Time_Break_Manager::Instance->Continue_Time_Break();
            return;
        }
        if (Time_Break_Manager::Instance) Time_Break_Manager::Instance->Init_Time_Break();
        Game_Controller* gc = Game_Controller::Instance.get();
        if (!gc) return;
        gc->Skip_Level();
        engine::Ref<Game_Controller> ref(gc);
        engine::Scheduler::current()
            ->delayed_call(0.25f, [ref] {
                if (ref && ref->m_Player) ref->m_Player->On_Restart(false);
            }, true)
            .set_owner(*gc);
    });
}

void Canvas_Gameplay::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Canvas_Gameplay>("Canvas_Gameplay")
        .field("m_UI_Gameplay", &Canvas_Gameplay::m_UI_Gameplay)
        .field("m_UI_Skip_Level", &Canvas_Gameplay::m_UI_Skip_Level)
        .field("m_UI_Home", &Canvas_Gameplay::m_UI_Home)
        .field("m_UI_Pause", &Canvas_Gameplay::m_UI_Pause)
        .field("m_UI_Setting", &Canvas_Gameplay::m_UI_Setting)
        .field("m_Btn_Skip_Level", &Canvas_Gameplay::m_Btn_Skip_Level)
        .field("m_Label_World", &Canvas_Gameplay::m_Label_World)
        .field("m_Label_Progress", &Canvas_Gameplay::m_Label_Progress)
        .field("m_Slider_Progress", &Canvas_Gameplay::m_Slider_Progress);
}
