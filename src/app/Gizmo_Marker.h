#pragma once
#include "engine/runtime/Subsystem.h"

namespace app {

// With --gizmos: puts a Draw_Gizmos marker on every AI waypoint (coloured by its action) and on
// every checkpoint's spawn point of the loaded world, looking again a few times a second so that
// a newly loaded world is marked too.
class Gizmo_Marker : public engine::Subsystem {
public:
    void end_frame() override;

private:
    int frames_ = 0;
};

}  // namespace app
