/*
 * Flies pooled coins to a target and counts a number up as they land. awake fills the pool; each
 * AddCoins overload settles the target, the text and the completion, then hands over to Animate,
 * which starts the Burst routine. Burst takes coins from the front of coinQueue and their landing
 * callbacks put them back at the end, so the queue holds just the coins at rest. The target, text
 * and completion are members shared by successive bursts, and a value set by one call stays for
 * the next.
 */
#include "game/ui/CoinEffect.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/core/Random.h"
#include "engine/render/CameraRig.h"
#include "engine/scene/Scene.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "engine/tween/Routine.h"
#include "engine/tween/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/foundation/MyExtensions.h"

void CoinEffect::awake() {
    // The target's position is read once, so a target that moves later is not followed; the
    // overload with a target transform replaces the stored point.
    if (target) targetPosition = target->position();
    PrepareCoins();
}

void CoinEffect::PrepareCoins() {
    if (!animatedCoinTemplate) return;
    // Without a holder the coins become children of this object.
    engine::Transform* parent = m_Parent_Holder ? m_Parent_Holder.get() : &transform();
    for (int i = 0; i < maxCoins; ++i) {
        engine::GameObject& coin = scene().instantiate(*animatedCoinTemplate, parent);
        // Coins rest inactive in the queue; Burst switches one on only when it is about to fly.
        coin.set_active(false);
        coinQueue.emplace_back(&coin);
    }
}

void CoinEffect::Set_CoinNumber(int value) {
    coinNumber = value;
    MyExtensions::Set_Text(coinUIText, std::to_string(value));
}

// From 100 to 125 with 10 coins, d is 25, count is 10 and step is 25 / 10 = 2. Nine landings bring
// the counter to 118 and the tenth sets 125 outright, which absorbs the remainder of the division.
CoinEffect::Burst_Plan CoinEffect::Plan(int startCoin, int finalCoin, int maxCoins) {
    const int d = std::abs(startCoin - finalCoin);
    int count = std::min(maxCoins, d);
    if (count <= 0) count = maxCoins;
    // Equal values still fly one coin, with step 0, so that its landing can call the completion.
    if (startCoin == finalCoin) count = 1;
    // A pool without coins flies none; the step then means nothing.
    return {count, count > 0 ? d / count : 0};
}

glm::vec3 CoinEffect::Start_Point() const { return m_Pos_Start ? m_Pos_Start->position() : transform().position(); }

void CoinEffect::AddCoins(glm::vec3 collectedCoinPosition, int startCoin, int finalCoin, std::function<void()> anim_Done) {
    m_Anim_Done = std::move(anim_Done);
    Animate(collectedCoinPosition, startCoin, finalCoin);
}

void CoinEffect::AddCoins(const engine::Ref<engine::ui::Text>& _coinUIText, glm::vec3 collectedCoinPosition, int startCoin,
                          int finalCoin, std::function<void()> anim_Done) {
    // This overload replaces the text even with an empty reference, whereas the one with a target
    // transform keeps the old text in that case.
    coinUIText = _coinUIText;
    m_Anim_Done = std::move(anim_Done);
    Animate(collectedCoinPosition, startCoin, finalCoin);
}

void CoinEffect::AddCoins(int startCoin, int finalCoin, std::function<void()> anim_Done) {
    m_Anim_Done = std::move(anim_Done);
    Animate(Start_Point(), startCoin, finalCoin);
}

void CoinEffect::AddCoins(bool is_UI_In_Camera, const engine::Ref<engine::ui::Text>& _coinUIText,
                          engine::Transform& target_Transform, int startCoin, int finalCoin, std::function<void()> anim_Done) {
    targetPosition = target_Transform.position();
    if (is_UI_In_Camera) {
        // The coins then fly in screen coordinates, so the world position is projected first.
        // Without a main camera the unprojected position stays.
        if (engine::CameraRig* cam = engine::CameraRig::main(scene()))
            targetPosition = cam->world_to_screen_point(targetPosition, engine::ui::Canvas::screen_size());
    }
    if (_coinUIText) coinUIText = _coinUIText;
    m_Anim_Done = std::move(anim_Done);
    Animate(Start_Point(), startCoin, finalCoin);
}

namespace {
// Holds a Ref rather than a bare pointer because the component can be destroyed during the delay
// or while coins are in flight.
engine::Routine Burst(engine::Ref<CoinEffect> self, glm::vec3 start, int startCoin, int finalCoin) {
    co_await engine::unscaled_seconds(self ? self->delayShowTime : 0.0f);
    if (!self) co_return;
    // The plan is made after the delay, so it uses maxCoins as it stands at that moment.
    const CoinEffect::Burst_Plan plan = CoinEffect::Plan(startCoin, finalCoin, self->maxCoins);
    self->Set_CoinNumber(startCoin);
    // Shared by the landing callbacks, because the routine ends once the coins are launched and
    // its locals go with it.
    auto remaining = std::make_shared<int>(plan.count);
    for (int i = 0; i < plan.count; ++i) {
        // Coins still in flight from another burst are missing: this burst skips them.
        engine::GameObject* coin = nullptr;
        // References to destroyed coins come out empty; they are dropped and the search goes on to
        // the next live coin.
        while (!self->coinQueue.empty() && !coin) {
            coin = self->coinQueue.front().get();
            self->coinQueue.pop_front();
        }
        if (!coin) continue;
        coin->set_active(true);
        // With a spread of 100 the start shifts by -100 to 100 along x; y and z stay those of the
        // start point.
        const float x = engine::Random::range(-self->spread, self->spread);
        coin->transform().set_position(start + glm::vec3(x, 0.0f, 0.0f));
        // Each coin draws its own duration, so the landings are staggered and their order is not
        // the launch order.
        const float duration = engine::Random::range(self->minAnimationDuration, self->maxAnimationDuration);
        engine::Ref<engine::GameObject> landed(coin);
        engine::tweens::move(coin->transform(), self->targetPosition, duration)
            .set_ease(self->easeType)
            .on_complete([self, landed, remaining, finalCoin, step = plan.step] {
                if (!self) return;
                // A landing counts even when its coin is gone; only the return to the queue is
                // left out.
                if (engine::GameObject* c = landed.get()) {
                    c->set_active(false);
                    self->coinQueue.emplace_back(c);
                }
                // The coin is back in the queue before the completion runs, so a completion that
                // starts a new burst finds it there.
                if (--*remaining == 0) {
                    self->Set_CoinNumber(finalCoin);
                    if (self->m_Anim_Done) self->m_Anim_Done();
                } else {
                    self->Set_CoinNumber(self->Get_CoinNumber() + step);
                }
            });
    }
}
}  // namespace

void CoinEffect::Animate(glm::vec3 start, int startCoin, int finalCoin) {
    engine::Scheduler::current()->start_routine(this, Burst(engine::Ref<CoinEffect>(this), start, startCoin, finalCoin));
}

void CoinEffect::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<CoinEffect>("CoinEffect")
        .field("m_Pos_Start", &CoinEffect::m_Pos_Start)
        .field("m_Parent_Holder", &CoinEffect::m_Parent_Holder)
        .field("coinUIText", &CoinEffect::coinUIText)
        .field("animatedCoinTemplate", &CoinEffect::animatedCoinTemplate)
        .field("target", &CoinEffect::target)
        .field("maxCoins", &CoinEffect::maxCoins)
        .field("minAnimationDuration", &CoinEffect::minAnimationDuration)
        .field("maxAnimationDuration", &CoinEffect::maxAnimationDuration)
        .field("spread", &CoinEffect::spread)
        .field("delayShowTime", &CoinEffect::delayShowTime);
}
