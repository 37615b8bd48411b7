#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace engine {

class TemplateLibrary;

// Owns every GameObject and runs the lifecycle. Destruction requests complete at the end of the
// frame; a scene load replaces every object not marked to survive it.
class Scene {
public:
    using Builder = std::function<void(Scene&)>;

    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The library that template links naming none resolve through (the engine's; may be null).
    TemplateLibrary* templates() const { return templates_; }
    void set_templates(TemplateLibrary* library) { templates_ = library; }

    GameObject& create(std::string name, Transform* parent = nullptr);
    // Builds a fresh copy of the template under parent at the given local position.
    GameObject& instantiate(const Template& t, Transform* parent = nullptr, glm::vec3 local_position = glm::vec3(0.0f));

    void destroy(GameObject* object);
    void destroy(Component* component);
    void dont_destroy_on_load(GameObject& object);

    // Replaces the scene at the end of this frame: objects that do not survive are destroyed,
    // then the builder creates the new scene's objects.
    void load(Builder builder);
    void reload();
    bool load_pending() const { return load_pending_; }
    int load_count() const { return load_count_; }

    GameObject* find(std::string_view name) const;  // first active object with that name
    GameObject* find_with_tag(std::string_view tag) const;
    std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;
    const std::vector<Transform*>& roots() const { return roots_; }
    std::size_t object_count() const { return objects_.size(); }

    template <class T>
    T* find_object_of_type(bool include_inactive = false) const {
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && !c->is_destroy_requested() &&
                                               (include_inactive || c->game_object().active_in_hierarchy()))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> find_objects_of_type(bool include_inactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && !c->is_destroy_requested() &&
                                               (include_inactive || c->game_object().active_in_hierarchy()))
                out.push_back(t);
        return out;
    }

    // Objects and components created inside a build scope wake up together when it closes,
    // so a template's links are all in place before any awake runs.
    class BuildScope {
    public:
        explicit BuildScope(Scene& s);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& scene_;
    };

    // Frame steps, called by the engine's frame loop.
    void run_update();
    void run_late_update();
    void end_of_frame();
    void destroy_everything();

    // Runs a hook and reports what it throws, so one failing behaviour never stops the frame.
    static void guarded(const char* hook, Component& c, void (*fn)(Component&));

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void register_component(Component& c);
    void wake(GameObject& go);
    void wake_tree(GameObject& go);
    void activation_changed(GameObject& go, bool now_active);
    void enable_component(Component& c);
    void disable_component(Component& c);
    void destroy_now(GameObject& go);
    void destroy_component_now(Component& c);
    void finish_destructions();
    void add_root(Transform& t);
    // Keeps the destruction marks true after a move: the subtree is doomed exactly when it
    // sits under an object whose destruction was asked for.
    void reparented(GameObject& go);
    void remove_root(Transform& t);

    TemplateLibrary* templates_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<Component*> components_;
    std::size_t null_components_ = 0;
    std::vector<GameObject*> pending_objects_;
    std::vector<Component*> pending_components_;
    std::vector<GameObject*> deferred_wake_;
    int build_depth_ = 0;
    bool load_pending_ = false;
    Builder pending_builder_;
    Builder last_builder_;
    int load_count_ = 0;
    bool tearing_down_ = false;
};

}  // namespace engine
