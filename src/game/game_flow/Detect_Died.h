#pragma once
#include "engine/scene/Component.h"

// A death zone: any runner (player or AI) entering it dies.
class Detect_Died : public engine::Component {
public:
    std::string type_name() const override { return "Detect_Died"; }
    void on_trigger_enter(engine::Collider& other) override;
};
