#include "game/foundation/Update_Manager.h"

#include <algorithm>
#include <string>

#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

void Update_Manager::awake() {
    Singleton<Update_Manager>::awake();
    scene().dont_destroy_on_load(game_object());
}

void Update_Manager::Register_Update(Base_Update* base_Update) {
    if (!base_Update) return;
    const bool listed = std::any_of(m_All_Items.begin(), m_All_Items.end(),
                                    [&](const engine::Ref<Base_Update>& r) { return r.get() == base_Update; });
    if (!listed) m_All_Items.emplace_back(base_Update);
}

// Newest registration first; destroyed entries are removed where they are met.
void Update_Manager::Walk(void (Base_Update::*step)(), bool contain_failures) {
    for (int i = static_cast<int>(m_All_Items.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(m_All_Items.size())) continue;
        Base_Update* item = m_All_Items[static_cast<std::size_t>(i)].get();
        if (!item) {
            m_All_Items.erase(m_All_Items.begin() + i);
            continue;
        }
        if (!contain_failures) {
            (item->*step)();
            continue;
        }
        try {
            (item->*step)();
        } catch (...) {
            // One runner's failure must not stop the others. Said once per object and run, so a
            // step that fails every frame does not flood the log.
            const std::string who = item->game_object().name();
            if (engine::Engine::current().first_time("step failed " + who))
                engine::Log::error("Update_Manager: the step of '" + who + "' failed: " + engine::current_exception_text() +
                                   " (said once; the others go on)");
        }
    }
}

void Update_Manager::update() { Walk(&Base_Update::Loop_Update, true); }

// A failure here ends this frame's late pass (the engine reports it).
void Update_Manager::late_update() { Walk(&Base_Update::Loop_Late_Update, false); }
