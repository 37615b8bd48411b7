#pragma once
#include "engine/scene/Ref.h"
#include "game/foundation/Singleton.h"

namespace engine::ui {
class Canvas;
}

// The canvas that stays up across scene loads.
class Global_Canvas : public Singleton<Global_Canvas> {
public:
    engine::Ref<engine::ui::Canvas> m_Canvas;

protected:
    void awake() override;
};
