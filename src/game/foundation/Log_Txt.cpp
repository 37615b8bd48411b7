/*
 * Remembers the printed text even while no label is there.
 */
#include "game/foundation/Log_Txt.h"

#include "engine/ui/Text.h"

void Log_Txt::Print_Log(const std::string& content) {
    m_Content = content;
    if (engine::ui::Text* label = m_Txt.get()) label->text = content;
}
