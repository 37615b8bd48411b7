/*
 * Keeps the player's place label current by asking for the standing on every update and comparing
 * it with the last one shown. The text is rebuilt and an event traced just when the place or the
 * number of racers changes.
 */
#include "game/ui/UI_Race_Place.h"

#include "engine/scene/template/ComponentRegistry.h"
#include "engine/core/Trace.h"
#include "engine/ui/Text.h"
#include "game/game_flow/Race_Progress.h"

std::string UI_Race_Place::Ordinal(int place) {
    // The last two digits decide first, as 11 to 13 take "th": 112 gives "112th", while 22 goes by
    // its last digit and gives "22nd".
    const int tens = place % 100;
    const char* suffix = "th";
    if (tens < 11 || tens > 13) {
        switch (place % 10) {
            case 1: suffix = "st"; break;
            case 2: suffix = "nd"; break;
            case 3: suffix = "rd"; break;
            default: break;
        }
    }
    return std::to_string(place) + suffix;
}

std::string UI_Race_Place::Place_Text(int place, int of) { return Ordinal(place) + " / " + std::to_string(of); }

void UI_Race_Place::update() {
    const Race_Progress::Place p = Race_Progress::Place_Of_Player(course_.Get());
    if (p.place == m_Place && p.of == m_Of) return;
    m_Place = p.place;
    m_Of = p.of;
    if (engine::ui::Text* label = m_Txt_Place.get()) label->text = Place_Text(p.place, p.of);
    engine::Trace::event("place", {{"place", p.place}, {"of", p.of}});
}

void UI_Race_Place::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<UI_Race_Place>("UI_Race_Place").field("m_Txt_Place", &UI_Race_Place::m_Txt_Place);
}
