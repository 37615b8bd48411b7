#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/ui/Type_Notice.h"

namespace engine {
class ComponentRegistry;
}
class UI_Notice;

// Sits on a notice's animated object and hears the "_Anim_Done" event of its animator: the notice
// hides itself, and the reward notice then calls UI_Notice's callback.
class Anim_Notice_Done : public engine::Component {
public:
    static void Register_Type(engine::ComponentRegistry& registry);

    engine::Ref<UI_Notice> m_UI_Notice;
    Type_Notice m_Type_Notice = Type_Notice::Not_Enough_Coin;

    std::string type_name() const override { return "Anim_Notice_Done"; }

    void _Anim_Done();

protected:
    void awake() override;
};
