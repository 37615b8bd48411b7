/*
 * Keeps the canvas object across scene loads if it is the instance.
 */
#include "game/foundation/Global_Canvas.h"

void Global_Canvas::awake() {
    Singleton<Global_Canvas>::awake();
    if (Is_Instance()) scene().dont_destroy_on_load(game_object());
}
