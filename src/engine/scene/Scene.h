#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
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
    // Grows whenever a component joins or leaves the scene, a destruction is asked for or an
    // object moves to another parent: while it stands still, pointers kept to components are all
    // still good, no new one has come and what lies below an object is what lay there (only
    // activation may have changed).
    std::uint64_t structure_changes() const { return lists_.changes() + requests_; }

    // The first (or every) component of type T, in registration order; searches by type keep
    // a list per type, so they cost what the matches cost.
    template <class T>
    T* find_object_of_type(bool include_inactive = false) const {
        for (std::size_t p : lists_.of_type<T>())
            if (T* t = found<T>(p, include_inactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> find_objects_of_type(bool include_inactive = false) const {
        std::vector<T*> out;
        for_each_object_of_type<T>([&](T& t) { out.push_back(&t); }, include_inactive);
        return out;
    }
    // The same without building a list; components of type T that fn creates are visited too.
    template <class T, class Fn>
    void for_each_object_of_type(Fn&& fn, bool include_inactive = false) const {
        const auto& members = lists_.of_type<T>();
        for (std::size_t k = 0; k < members.size(); ++k)
            if (T* t = found<T>(members[k], include_inactive)) fn(*t);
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

    template <class T>
    T* found(std::size_t position, bool include_inactive) const {
        Component* c = lists_.at(position);
        if (!c || c->is_destroy_requested() || (!include_inactive && !c->game_object().active_in_hierarchy())) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);
    }
    void register_component(Component& c);
    void run_starts(std::size_t registered);
    // Brings the kept active-in-hierarchy state of go and its subtree up to date.
    void refresh_active(GameObject& go);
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
    mutable ComponentLists lists_;  // searches by type build their lists on first use
    std::vector<std::size_t> start_later_;
    std::vector<GameObject*> pending_objects_;
    std::vector<Component*> pending_components_;
    std::vector<GameObject*> deferred_wake_;
    int build_depth_ = 0;
    bool load_pending_ = false;
    Builder pending_builder_;
    Builder last_builder_;
    int load_count_ = 0;
    std::uint64_t requests_ = 0;  // destructions asked for and re-parentings, for structure_changes
    bool tearing_down_ = false;
};

}  // namespace engine
