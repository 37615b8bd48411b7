#pragma once
#include <functional>
#include <string>
#include <vector>

// An observable boolean data asset: writing Value raises OnValueChanged, always, even when the
// value does not change (listeners react to the event, not to the value).
class Bool_Global_Variable {
public:
    using Listener = std::function<void()>;
    using Listener_Id = int;

    std::string m_List_Notify;    // designer's note of who raises it
    std::string m_List_Listener;  // designer's note of who listens
    bool m_InitialValue = false;
    bool m_EnableDebugging = false;

    bool Value() const { return m_Value; }
    void Value(bool value);

    // OnValueChanged: add returns an id for removal.
    Listener_Id Add_Listener(Listener fn);
    void Remove_Listener(Listener_Id id);
    void Remove_All_Listeners() { m_Listeners.clear(); }

    // Before the asset is saved its current value goes back to the initial one.
    void On_Before_Serialize() { m_Value = m_InitialValue; }

private:
    bool m_Value = false;
    std::vector<std::pair<Listener_Id, Listener>> m_Listeners;
    Listener_Id m_Next_Id = 1;
};
