/*
 * Runs the open and close cycle shared by all screens. Open_UI, start and OnReadyStart can each
 * trigger the opening step, and isUIOpening lets only the first of them do it per opening.
 */
#include "game/ui/Base_UI.h"

#include "engine/core/Trace.h"
#include "engine/scene/GameObject.h"
#include "game/audio/SoundController.h"

namespace {
void trace_screen(const engine::GameObject& go, bool open) {
    engine::Trace::event("screen", {{"name", go.name()}, {"open", open}});
}
}  // namespace

void Base_UI::Open_UI() {
    // Cleared before activation, so a step triggered while activating counts for this opening.
    isUIOpening = false;
    game_object().set_active(true);
    trace_screen(game_object(), true);
    // The first opening waits for the first frame, where the screen's own set-up has run.
    if (isStart && !isUIOpening) Ready();
}

void Base_UI::start() {
    isStart = true;
    if (!isUIOpening) Ready();
    OnThemeChange();
}

void Base_UI::OnReadyStart() {
    if (!isUIOpening) Ready();
}

void Base_UI::Ready() {
    // Set before the hook, so an OnReadyStart call inside it does not run it again.
    isUIOpening = true;
    OnReadyOpenUI();
}

void Base_UI::Close_UI() {
    Perpare_Before_Close_UI();
    game_object().set_active(false);
    trace_screen(game_object(), false);
}

bool Base_UI::Is_Open() const { return game_object().active_self(); }

void Base_UI::_Btn_Close_OnClick() {
    SoundController::Play_Sound_Clicks();
    Close_UI();
}
