#pragma once
#include "engine/scene/Component.h"

// Base of the objects stepped by Update_Manager instead of the engine's own per-frame call:
// runners, their animation drivers and emoji bubbles. Overrides of awake and on_destroy call the
// base first.
class Base_Update : public engine::Component {
public:
    virtual void Loop_Update() {}
    virtual void Loop_Late_Update() {}
    // One registration attempt; retries every 0.125 s on the game clock until the dispatcher exists.
    void Loop_Check_Register();

protected:
    void awake() override;
    void on_destroy() override;
};
