#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class ComponentRegistry;
}

// Marker component the designers put on objects; it carries no data and does nothing.
class Obj_Fader : public engine::Component {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    std::string type_name() const override { return "Obj_Fader"; }
};
