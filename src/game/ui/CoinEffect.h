#pragma once
#include <deque>
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/scene/template/FieldValue.h"
#include "engine/tween/Ease.h"

namespace engine {
class ComponentRegistry;
}
namespace engine::ui {
class Text;
}

// A burst of coins that fly from a point to a counter while the counter counts from a start value
// to a final one. With d = |start - final|, a burst flies count = min(maxCoins, d) coins (maxCoins
// when that is 0, one when the values are equal) and each landing adds d / count (integer
// division) to the counter, also when the final value is below the start; the last coin to land
// shows the final value and calls the completion. The coins are made once, at creation, and wait
// in a queue; a burst that finds the queue short skips the missing coins, so it never reaches its
// last coin: one burst at a time (a burst started over a running one also takes over its
// completion, which the running one's last coin then calls).
class CoinEffect : public engine::Component {
public:
    static void Register_Type(engine::ComponentRegistry& registry);

    engine::Ref<engine::Transform> m_Pos_Start;
    engine::Ref<engine::Transform> m_Parent_Holder;
    engine::Ref<engine::ui::Text> coinUIText;
    engine::TemplateRef animatedCoinTemplate;
    engine::Ref<engine::Transform> target;
    int maxCoins = 10;
    std::deque<engine::Ref<engine::GameObject>> coinQueue;
    float minAnimationDuration = 0.5f;  // seconds
    float maxAnimationDuration = 1.0f;  // seconds
    engine::Ease easeType = engine::Ease::InOutQuad;
    float spread = 100.0f;        // scatter of the starts along x, in the units of the positions
    float delayShowTime = 0.0f;   // seconds of real time before a burst
    glm::vec3 targetPosition{0.0f};
    std::function<void()> m_Anim_Done;

    std::string type_name() const override { return "CoinEffect"; }

    int Get_CoinNumber() const { return coinNumber; }
    // Also writes the number into coinUIText when there is one.
    void Set_CoinNumber(int value);

    void AddCoins(glm::vec3 collectedCoinPosition, int startCoin, int finalCoin, std::function<void()> anim_Done);
    void AddCoins(const engine::Ref<engine::ui::Text>& _coinUIText, glm::vec3 collectedCoinPosition, int startCoin,
                  int finalCoin, std::function<void()> anim_Done);
    void AddCoins(int startCoin, int finalCoin, std::function<void()> anim_Done);
    // target_Transform's screen point under the main camera when is_UI_In_Camera, else its
    // position, is where the coins fly.
    void AddCoins(bool is_UI_In_Camera, const engine::Ref<engine::ui::Text>& _coinUIText, engine::Transform& target_Transform,
                  int startCoin, int finalCoin, std::function<void()> anim_Done);
    void PrepareCoins();

    // The number of coins a burst flies and the counter's step per landing.
    struct Burst_Plan {
        int count;
        int step;
    };
    static Burst_Plan Plan(int startCoin, int finalCoin, int maxCoins);

protected:
    void awake() override;

private:
    void Animate(glm::vec3 start, int startCoin, int finalCoin);
    glm::vec3 Start_Point() const;

    int coinNumber = 0;
};
