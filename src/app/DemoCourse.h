#pragma once
#include <memory>

#include "engine/scene/Template.h"

namespace app {

// A short, fully dressed course written in code: start pad, gap, moving platform over a pit,
// checkpoint arches and the end portal, with the real checkpoint, death-zone and portal
// behaviours. The windowed game plays it when the world templates cannot be loaded.
class DemoCourse {
public:
    static constexpr int kCheckpoints = 4;
    static std::shared_ptr<const engine::Template> make();
};

}  // namespace app
