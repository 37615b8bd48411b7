/*
 * Fills a component registry with two layer names and the type lists of the engine and game
 * modules, then shares one finished registry. Types builds it through Register_All on its first
 * call and returns the same object afterwards. Make_Library passes that registry to each library
 * it creates, so asking for a library is enough to get the types registered.
 */
#include "game/content/Content_Registration.h"

#include "engine/audio/AudioTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "engine/scene/template/TemplateLibrary.h"
#include "engine/ui/UiTypes.h"
#include "game/ads/Ads_Types.h"
#include "game/ai/AI_Types.h"
#include "game/audio/Audio_Types.h"
#include "game/characters/Characters_Types.h"
#include "game/foundation/Foundation_Types.h"
#include "game/game_flow/Game_Flow_Types.h"
#include "game/level/Level_Types.h"
#include "game/services/Services_Types.h"
#include "game/ui/UI_Types.h"

void Content_Registration::Register_All(engine::ComponentRegistry& registry) {
    registry.layers().ensure("Ground");
    registry.layers().ensure("Obstacle");
    engine::register_physics_types(registry);
    engine::register_render_types(registry);
    engine::ui::register_ui_types(registry);
    engine::register_audio_types(registry);
    Register_Foundation_Types(registry);
    Register_Game_Flow_Types(registry);
    Register_Characters_Types(registry);
    Register_AI_Types(registry);
    Register_Level_Types(registry);
    Register_UI_Types(registry);
    Register_Audio_Types(registry);
    Register_Ads_Types(registry);
    Register_Services_Types(registry);
}

const engine::ComponentRegistry& Content_Registration::Types() {
    // A static local is initialised once, even when several threads make the first call together.
    // The lambda fills a registry that can still be changed and returns it into the const one.
    static const engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry r;
        Register_All(r);
        return r;
    }();
    return registry;
}

std::shared_ptr<engine::TemplateLibrary> Content_Registration::Make_Library(const std::string& content_dir) {
    return std::make_shared<engine::TemplateLibrary>(content_dir, Types());
}
