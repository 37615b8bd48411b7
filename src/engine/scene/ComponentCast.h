#pragma once
#include <cstdint>

namespace engine {

class Component;

// A small number for each C++ type the scene meets (a component's own type, or a type it is
// asked about), the same in every scene of the run; 0 is never given out.
std::uint32_t next_component_type_id();
template <class T>
std::uint32_t component_type_id() {
    static const std::uint32_t id = next_component_type_id();
    return id;
}

// Whether the component is of the type asked about (its id, and the test that answers it once),
// from a table of type pairs: one test for each pair of a component's own type and a type asked
// about, instead of one per question. The answer depends on the C++ types alone; the table is
// kept per thread, so engines on two threads never share it.
using ComponentTypeTest = bool (*)(const Component*);
bool component_type_fits(const Component& c, std::uint32_t asked, ComponentTypeTest test);

template <class T>
bool component_is(const Component& c) {
    return component_type_fits(c, component_type_id<T>(),
                               [](const Component* x) { return dynamic_cast<const T*>(x) != nullptr; });
}

// dynamic_cast<T*> for components, answered from the table (a type that is not a plain subclass
// of Component is cast as before).
template <class T>
T* component_cast(Component* c) {
    if constexpr (requires { static_cast<T*>(c); }) {
        return c && component_is<T>(*c) ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}

}  // namespace engine
