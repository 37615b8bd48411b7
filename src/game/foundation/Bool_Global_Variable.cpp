/*
 * Stores a boolean and calls the listeners, in the order they were added, after each write.
 */
#include "game/foundation/Bool_Global_Variable.h"

#include <algorithm>

void Bool_Global_Variable::Value(bool value) {
    // Stored before the calls, so listeners read the new value.
    m_Value = value;
    // A copy, so a listener may add or remove listeners while being called.
    const auto listeners = m_Listeners;
    for (const auto& [id, fn] : listeners)
        if (fn) fn();
}

Bool_Global_Variable::Listener_Id Bool_Global_Variable::Add_Listener(Listener fn) {
    // Ids count up and are not reused, so an old id cannot remove a newer listener.
    const Listener_Id id = m_Next_Id++;
    m_Listeners.emplace_back(id, std::move(fn));
    return id;
}

void Bool_Global_Variable::Remove_Listener(Listener_Id id) {
    // An unknown id removes nothing.
    m_Listeners.erase(std::remove_if(m_Listeners.begin(), m_Listeners.end(),
                                     [id](const auto& entry) { return entry.first == id; }),
                      m_Listeners.end());
}
