#pragma once
#include "engine/scene/Component.h"
#include "engine/tween/Scheduler.h"

namespace engine {
class ComponentRegistry;
}

// Sits on the home screen and pushes the banner on screen: on its first active frame (and on
// Show_Banner_Home) it makes up to three attempts, 5 s apart on the real clock, and stops early
// once the banner has reported revenue.
class Check_Load_Banner : public engine::Component {
public:
    static void Register_Type(engine::ComponentRegistry& registry);
    std::string type_name() const override { return "Check_Load_Banner"; }

    int count_Show_Banner_Home = 0;
    engine::Tween m_Tween_Reload_Call_Banner_Home;

    void Show_Banner_Home();
    void Reload_Call_Banner_Home();
    void Kill_Show_Banner_Home() { m_Tween_Reload_Call_Banner_Home.kill(); }

protected:
    void start() override { Show_Banner_Home(); }
    void on_destroy() override { Kill_Show_Banner_Home(); }
};
