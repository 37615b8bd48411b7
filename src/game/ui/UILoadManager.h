#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Scheduler.h"

namespace engine {
class ComponentRegistry;
}
class UISlider;

// The start-up loading screen: a simulated bar with random steps (each adds 0.05 to 0.15 and
// waits 0.1 to 1.5 s of game time) until it passes 0.9, then the screen hides itself. The wait
// is used for the app-open advertisement: at the first step that reaches 0.75 a held one is shown
// and the bar jumps to 0.99 (the ad-free build jumps at once); without one, up to three loads are
// asked for while the bar passes 0.75 to 0.9. While it runs the root object's
// m_Is_Loading_Start_Game keeps the foreground notification from showing another app-open ad.
// Without its bar the screen neither runs nor hides, but still sets that flag.
class UILoadManager : public engine::Component {
public:
    static void Register_Type(engine::ComponentRegistry& registry);

    engine::Ref<UISlider> uISlider;
    bool isShowADLoading = false;
    int count_AOA = 0;

    std::string type_name() const override { return "UILoadManager"; }

    bool Is_Running() const;

protected:
    void start() override;

private:
    engine::RoutineHandle m_Routine;
};
