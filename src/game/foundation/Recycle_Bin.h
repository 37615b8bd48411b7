#pragma once
#include "game/foundation/Singleton.h"

// Parent of disposable scene objects; a restart clears it.
class Recycle_Bin : public Singleton<Recycle_Bin> {
public:
    void On_Restart();
};
