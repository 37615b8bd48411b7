/*
 * Registers a component with the Update_Manager on awake and, while there is none, retries through
 * the engine's scheduler until registration succeeds or the component is destroyed.
 */
#include "game/foundation/Base_Update.h"

#include "engine/runtime/Engine.h"
#include "game/foundation/Managers.h"
#include "game/foundation/Update_Manager.h"

namespace {
constexpr const char* kRetry = "Loop_Check_Register";
constexpr float kRetryDelay = 0.125f;
}  // namespace

void Base_Update::awake() {
    // Drops a retry still pending from an earlier awake, so two chains never run together.
    engine::Engine::current().scheduler().cancel_invoke(*this, kRetry);
    Loop_Check_Register();
}

// The pending retry captures this, so it must not outlive the component.
void Base_Update::on_destroy() { engine::Engine::current().scheduler().cancel_invoke(*this, kRetry); }

void Base_Update::Loop_Check_Register() {
    if (Update_Manager* dispatcher = Managers::Required<Update_Manager>("runners wait unstepped until it comes")) {
        dispatcher->Register_Update(this);
        return;
    }
    engine::Engine::current().scheduler().invoke(*this, kRetry, kRetryDelay, [this] { Loop_Check_Register(); });
}
