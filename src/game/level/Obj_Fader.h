#pragma once
#include <string>

#include "engine/scene/Component.h"

// Marker component the designers put on objects; it carries no data and does nothing.
class Obj_Fader : public engine::Component {
public:
    std::string type_name() const override { return "Obj_Fader"; }
};
