/*
 * Destroys the children through MyExtensions, leaving this object itself in place.
 */
#include "game/foundation/Recycle_Bin.h"

#include "game/foundation/MyExtensions.h"

void Recycle_Bin::On_Restart() { MyExtensions::Destroy_All_Children(&transform()); }
