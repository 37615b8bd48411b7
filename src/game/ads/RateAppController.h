#pragma once
#include "game/foundation/Singleton.h"

namespace engine {
class ComponentRegistry;
}

// The place reserved for a rating dialog inside the game. None is built: the store page is opened
// by RootManager::OpenLinkRate, and Ads_Controller::Show_Rate_App says when to offer it.
class RateAppController : public Singleton<RateAppController> {
public:
    static void Register_Type(engine::ComponentRegistry& registry);
    std::string type_name() const override { return "RateAppController"; }

    bool InitReviewManager() { return false; }
    void _Btn_Rate_App_OnClick() {}
};
