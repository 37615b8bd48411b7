/*
 * Registers the advertising components and the Type_Ads enum, with its table of names, in the
 * registry it is given; the enum goes in before the components.
 */
#include "game/ads/Ads_Types.h"

#include "engine/scene/template/ComponentRegistry.h"
#include "game/ads/AdManager.h"
#include "game/ads/Check_Load_Banner.h"
#include "game/ads/RateAppController.h"
#include "game/ads/Time_Break_Manager.h"
#include "game/ads/Type_Ads.h"

void Register_Ads_Types(engine::ComponentRegistry& registry) {
    registry.add_enum<Type_Ads>("Type_Ads", kType_Ads_Names);
    AdManager::Register_Type(registry);
    Check_Load_Banner::Register_Type(registry);
    RateAppController::Register_Type(registry);
    Time_Break_Manager::Register_Type(registry);
}
