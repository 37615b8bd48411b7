#pragma once
// The real game scene on the test course with its screens, driven by an input script that clicks
// buttons by name as a player would, with headless sound.
#include <string>

#include "app/InputScript.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/Item_UI_Map.h"
#include "game/ui/LoadDataGamePlay.h"
#include "support/Race_Fixture.h"

namespace ui_test {

class Screens : public race_test::Race {
protected:
    app::InputScript* script = nullptr;

    void SetUp() override {
        race_test::Race::SetUp();
        engine.add<engine::AudioSystem>(engine::AudioSystem::Mode::Headless);
        script = &engine.add<app::InputScript>();
        script->set_click_handler([](const std::string& widget) { engine::ui::UiSystem::click(widget); });
    }

    // Clicks a button by name through the input script in the next frame.
    void Click(const std::string& button) {
        const double t = engine::Time::unscaled_time();
        script->load_text("{\"t\":" + std::to_string(t) + ",\"click\":\"" + button + "\"}", "test");
        Step();
        ASSERT_TRUE(script->errors().empty());
    }

    UI_Home* Home() const { return h.canvas->Get_UI_Home(); }
    UI_Gameplay* Hud() const { return h.canvas->Get_UI_Gameplay(); }
    UI_Pause* Pause() const { return h.canvas->Get_UI_Pause(); }
    UI_Setting* Setting() const { return h.canvas->Get_UI_Setting(); }
    Item_UI_Map* Card(int world) const { return Home()->m_All_Item_Maps[static_cast<std::size_t>(world)].get(); }

    // Analytics events of this run by name prefix.
    int Analytics(const std::string& prefix) const {
        int n = 0;
        for (const auto& l : Events("analytics"))
            if (l.fields.value("name", std::string()).rfind(prefix, 0) == 0) ++n;
        return n;
    }
};

}  // namespace ui_test
