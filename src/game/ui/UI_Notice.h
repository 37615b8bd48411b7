#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Animator.h"
#include "engine/scene/Ref.h"
#include "game/foundation/Singleton.h"

namespace engine {
class AnimatorController;
class ComponentRegistry;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// Two short animated notices over the game: not enough coins, or a reward received (an icon and
// an amount or a title). One shows at a time; each play hides the other first. The reward
// notice's end (Anim_Notice_Done) calls the callback given with it; the callback is kept, not
// cleared, after the call.
class UI_Notice : public Singleton<UI_Notice> {
public:
    static void Register_Type(engine::ComponentRegistry& registry);

    engine::Ref<engine::Animator> m_Anim_Not_Enough_Coin;
    std::function<void()> m_Action_Anim_Done;
    engine::Ref<engine::Animator> m_Anim_Receive_Reward;
    engine::Ref<engine::ui::Image> m_Icon_Receive_Reward;
    engine::Ref<engine::ui::Text> m_Value_Receive_Reward;

    std::string type_name() const override { return "UI_Notice"; }

    void Disable_All_Anim();
    // Leaves the completion callback as it was.
    void Play_Anim_Not_Enough_Coin();
    // The icon takes the picture named icon; the text is "+ " and the number.
    void Play_Anim_Receive_Reward(const std::string& icon, int number, std::function<void()> animDone);
    void Play_Anim_Receive_Reward(const std::string& icon, const std::string& title, std::function<void()> animDone);
    // Calls the callback if one is set.
    void Anim_Notice_Done();

    // The notices' animation: "Play", a pop that holds and fades, with the "_Anim_Done" event at
    // its end.
    static std::shared_ptr<const engine::AnimatorController> Notice_Controller();

private:
    static void Play(const engine::Ref<engine::Animator>& anim);
};
