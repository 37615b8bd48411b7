#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

// One live instance per scene, reached through the static Instance. A second copy destroys its
// whole scene object at creation. Deriving classes that override awake or on_destroy call the
// base first.
template <class T>
class Singleton : public engine::Component {
public:
    inline static engine::Ref<T> Instance;

    static bool instanceExists() { return static_cast<bool>(Instance); }

protected:
    void awake() override {
        if (instanceExists()) {
            scene().destroy(&game_object());
            return;
        }
        Instance = engine::Ref<T>(static_cast<T*>(this));
    }

    void on_destroy() override {
        if (Instance.get() == static_cast<T*>(this)) Instance = nullptr;
    }

    // True when this copy is the winner (false on a duplicate that is being destroyed).
    bool Is_Instance() const { return Instance.get() == static_cast<const T*>(this); }
};
