#pragma once
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/game_flow/Type_Map.h"

namespace engine {
class ComponentRegistry;
}

class UI_Home;
namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

// One world on the home screen. Locked (never finished and fewer worlds completed than its
// number): the lock background and the world's name only. Open: the normal background, or the
// selected one for the current world, with the progress group (bar and count L + 1 / M) and, on
// a finished world that is not the current one, the tick. The bar is empty at levels -1 and 0
// (the count already reads 1 at level 0) and (L + 1) / M from level 1 on.
class Item_UI_Map : public engine::Component {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    engine::Ref<UI_Home> m_UI_Home;
    Type_Map m_Type_Map = Type_Map::Map_1;
    engine::Ref<engine::GameObject> m_BG_Select;
    engine::Ref<engine::GameObject> m_BG_Normal;
    engine::Ref<engine::GameObject> m_BG_Lock;
    engine::Ref<engine::GameObject> m_Layout_Progress;
    engine::Ref<engine::GameObject> m_Ic_Tick;
    engine::Ref<engine::GameObject> m_Obj_Txt_World;
    std::vector<engine::Ref<engine::ui::Text>> m_Txt_World;
    engine::Ref<engine::ui::Text> m_Txt_Progress;
    engine::Ref<engine::ui::Slider> m_Slider;

    std::string type_name() const override { return "Item_UI_Map"; }

    void Update_UI();
    void Update_Status() { Update_UI(); }
    void _On_Item_Click();

    // What the entry shows after its last redraw.
    bool Get_Is_Lock() const { return m_Is_Lock; }
    float Get_Value_Progress() const { return m_Value_Progress; }
    const std::string& Get_Text_Progress() const { return m_Text_Progress; }

    // The bar of an entry at saved level L of a world with M levels.
    static float Progress_Value(int level, int max_Level);

protected:
    void start() override { Update_UI(); }

private:
    bool m_Is_Lock = false;
    float m_Value_Progress = 0.0f;
    std::string m_Text_Progress;
};
