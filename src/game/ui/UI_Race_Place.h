#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/game_flow/Race_Progress.h"

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {
class Text;
}

// The player's place in the race on the gameplay screen ("2nd / 5"), with its own label: ranked
// every frame by progress along the course (level, then distance along the waypoints), so it
// follows every overtaking. A change of place is written to the trace.
class UI_Race_Place : public engine::Component {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    engine::Ref<engine::ui::Text> m_Txt_Place;

    // "1st", "2nd", "3rd", "4th" ... ("11th" to "13th" included).
    static std::string Ordinal(int place);
    // "2nd / 5".
    static std::string Place_Text(int place, int of);

    int Get_Place() const { return m_Place; }
    int Get_Of() const { return m_Of; }

    std::string type_name() const override { return "UI_Race_Place"; }

protected:
    void update() override;

private:
    int m_Place = 0;
    int m_Of = 0;
    Race_Progress::Kept course_;
};
