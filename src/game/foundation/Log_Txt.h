#pragma once
#include <string>

#include "engine/scene/Ref.h"
#include "game/foundation/Singleton.h"

namespace engine::ui {
class Text;
}

// An on-screen line for diagnostics: shows the last text printed.
class Log_Txt : public Singleton<Log_Txt> {
public:
    engine::Ref<engine::ui::Text> m_Txt;
    std::string m_Content;

    void Print_Log(const std::string& content);
};
