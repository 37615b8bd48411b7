#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

// One live instance for the whole run: the winner survives scene loads and runs InitAwake once;
// every later copy destroys itself at creation.
template <class T>
class SingletonAllScene : public engine::Component {
public:
    inline static engine::Ref<T> Instance;

    static bool instanceExists() { return static_cast<bool>(Instance); }

    virtual void InitAwake() {}

protected:
    void awake() final {
        if (!Instance) {
            Instance = engine::Ref<T>(static_cast<T*>(this));
            scene().dont_destroy_on_load(game_object());
            InitAwake();
        } else if (Instance.get() != static_cast<T*>(this)) {
            scene().destroy(&game_object());
        }
    }

    void on_destroy() final {
        if (Instance.get() == static_cast<T*>(this)) Instance = nullptr;
    }

    bool Is_Instance() const { return Instance.get() == static_cast<const T*>(this); }
};
