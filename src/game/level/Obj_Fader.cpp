#include "game/level/Obj_Fader.h"
