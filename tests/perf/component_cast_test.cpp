// Component lookups answered from the table of type pairs must give what dynamic_cast gives, for
// subclasses, for interfaces beside Component, and for a pointer that sits at an offset in its
// object, whichever type is asked about first and in whichever engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Engine.h"

using namespace engine;

namespace {
struct Hearing {
    virtual ~Hearing() = default;
    int heard = 0;
};
struct Base : Component {};
struct Derived : Base {};
struct Listener : Hearing, Component {};  // Component at an offset within the object
struct Other : Component {};

template <class T>
void expect_same_as_dynamic_cast(GameObject& go, const std::string& asked) {
    T* expected = nullptr;
    std::vector<T*> all;
    for (auto& c : go.components())
        if (auto* t = dynamic_cast<T*>(c.get())) {
            if (!expected) expected = t;
            all.push_back(t);
        }
    EXPECT_EQ(go.get_component<T>(), expected) << go.name() << " asked for " << asked;
    EXPECT_EQ(go.get_components<T>(), all) << go.name() << " asked for " << asked;
}

void ask_everything(Scene& s) {
    for (const char* name : {"plain", "derived", "listener", "mixed"}) {
        GameObject* go = s.find(name);
        ASSERT_NE(go, nullptr) << name;
        expect_same_as_dynamic_cast<Derived>(*go, "Derived");
        expect_same_as_dynamic_cast<Base>(*go, "Base");
        expect_same_as_dynamic_cast<Hearing>(*go, "Hearing");
        expect_same_as_dynamic_cast<Listener>(*go, "Listener");
        expect_same_as_dynamic_cast<Other>(*go, "Other");
        expect_same_as_dynamic_cast<Component>(*go, "Component");
    }
}

void build(Scene& s) {
    s.create("plain").add_component<Base>();
    s.create("derived").add_component<Derived>();
    s.create("listener").add_component<Listener>();
    GameObject& mixed = s.create("mixed");
    mixed.add_component<Other>();
    mixed.add_component<Derived>();
    mixed.add_component<Listener>();
    mixed.add_component<Base>();
}
}  // namespace

TEST(ComponentCast, LookupsMatchDynamicCastInEveryEngine) {
    for (int round = 0; round < 2; ++round) {  // the second engine meets a table already filled
        Engine e;
        build(e.scene());
        ask_everything(e.scene());
        Listener* l = e.scene().find("mixed")->get_component<Listener>();
        ASSERT_NE(l, nullptr);
        ASSERT_EQ(static_cast<Hearing*>(l), e.scene().find("mixed")->get_component<Hearing>());
        static_cast<Hearing*>(l)->heard = 1;  // a cast to the wrong offset would land elsewhere
        EXPECT_EQ(e.scene().find("mixed")->get_component<Hearing>()->heard, 1);
    }
}
