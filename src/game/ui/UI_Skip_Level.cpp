/*
 * Handles the two answers of the skip-level dialog by showing an ad, or a no-connection notice
 * when offline, and finishing in a callback. A finishing callback updates the time break first,
 * then runs the opener's close action and closes the dialog. A video without reward finishes
 * nothing: the dialog stays open and keeps its action. The callbacks test a Ref to the dialog only
 * after the time break and level skip, so those happen even if the dialog is gone.
 */
#include "game/ui/UI_Skip_Level.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "game/ads/Ads_Controller.h"
#include "game/ads/Time_Break_Manager.h"
#include "game/audio/SoundController.h"
#include "game/foundation/DataSaved.h"
#include "game/game_flow/Game_Controller.h"
#include "game/ui/Global_Canvas_Manager.h"
#include "game/foundation/Managers.h"
#include "game/ui/UI_No_Connection.h"

void UI_Skip_Level::Open_UI(std::function<void()> actionClose) {
    m_Action_Close = nullptr;
    m_Action_Close = std::move(actionClose);
    Open_UI();
}

void UI_Skip_Level::Run_Action_Close() {
    // Taken out first: the action runs once even if it reopens the dialog.
    std::function<void()> action = std::move(m_Action_Close);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly before the
    // action can store a new one.
    m_Action_Close = nullptr;
    if (action) action();
}

void UI_Skip_Level::_Btn_No_OnClick() {
    SoundController::Play_Sound_Clicks();
    // Counted before the ad is requested, so it does not depend on the ad's result, which the
    // callback ignores.
    DataSaved::Increase_Total_Level_And_Die();
    engine::Ref<UI_Skip_Level> self(this);
    Ads_Controller::Show_Intertital_V2([self](bool) {
        if (auto* t = Managers::Optional<Time_Break_Manager>()) t->Init_Time_Break();
        if (!self) return;
        self->Run_Action_Close();
        self->Close_UI();
    });
}

void UI_Skip_Level::_Btn_Yes_OnClick() {
    SoundController::Play_Sound_Clicks();
    engine::Ref<UI_Skip_Level> self(this);
    if (Ads_Controller::Check_Internet_Avalilable()) {
        Ads_Controller::Show_Video_Reward([self](bool success) {
            if (!success) {
                if (auto* t = Managers::Optional<Time_Break_Manager>()) t->Continue_Time_Break();
                return;
            }
            if (auto* t = Managers::Optional<Time_Break_Manager>()) t->Init_Time_Break();
            if (auto* race = Managers::Required<Game_Controller>("the race does not answer the screens")) race->Skip_Level();
            if (!self) return;
            self->Run_Action_Close();
            self->Close_UI();
        });
        return;
    }
    DataSaved::Increase_Total_Level_And_Die();
    // Serves both offline outcomes: the notice gets it as close action, or it is called directly.
    // The time break is continued, not initialised, as no ad was shown.
    auto on_close = [self] {
        if (auto* t = Managers::Optional<Time_Break_Manager>()) t->Continue_Time_Break();
        if (!self) return;
        self->Run_Action_Close();
        self->Close_UI();
    };
    auto* overlays = Managers::Required<Global_Canvas_Manager>("no notice that the connection is missing");
    if (UI_No_Connection* offline = overlays ? overlays->Get_UI_No_Connection() : nullptr)
        offline->Open_UI(on_close);
    else
        on_close();  // no dialog to wait for: the player must still come back
}

void UI_Skip_Level::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<UI_Skip_Level>("UI_Skip_Level");
}
