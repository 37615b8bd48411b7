/*
 * Owns an object's components and answers typed questions about them, on the object itself or
 * along the transform tree. add_component stamps a new component with its type's hooks and id
 * before attach() links it and hands it to the scene. The lookups use that id for the remembered
 * type test and pass over components whose destruction has been requested.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentLists.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }

    bool active_self() const { return active_self_; }
    // Active itself and under active ancestors; kept up to date by every change of activation or
    // parent, so asking costs nothing.
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);

    // transform_ is null until a Transform has been attached, so neither overload may be called
    // before that.
    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }
    bool is_destroy_requested() const { return destroy_requested_; }
    bool survives_scene_load() const { return persistent_; }

    template <class T, class... Args>
    T& add_component(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        // Taken before ownership moves into attach(). It stays valid when components_ grows,
        // because the vector moves the owning pointers and not the components.
        T& ref = *c;
        // The hooks and id are set here, where T is still known, and before attach() registers the
        // component: ComponentLists::add reads both to choose its lists.
        c->hooks_ = Component::implemented_hooks<T>();
        c->type_id_ = component_type_id<T>();
        attach(std::move(c));
        return ref;
    }

    template <class T>
    T* get_component() const {
        // Components are tried in the order they were attached, and a subclass of T matches too,
        // so the first fit wins.
        for (auto& c : components_)
            if (auto* t = component_cast<T>(c.get()); t && !c->is_destroy_requested()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_components() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = component_cast<T>(c.get()); t && !c->is_destroy_requested()) out.push_back(t);
        return out;
    }
    template <class T>
    T* get_component_in_children(bool include_inactive = false) {
        // An inactive object ends the search of its whole branch, since nothing below it can be
        // active in the hierarchy.
        if (!include_inactive && !active_in_hierarchy()) return nullptr;
        if (auto* t = get_component<T>()) return t;
        // The search goes depth first: the first child's whole subtree is tried before the second
        // child.
        for (Transform* ch : transform_->children())
            if (auto* t = ch->game_object().get_component_in_children<T>(include_inactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) {
        std::vector<T*> out;
        collect<T>(out, include_inactive);
        return out;
    }
    template <class T>
    T* get_component_in_parent() {
        // Starts at this object, not its parent, and takes no account of whether the objects are
        // active.
        for (Transform* t = transform_; t; t = t->parent())
            if (auto* c = t->game_object().get_component<T>()) return c;
        return nullptr;
    }

    // Unlike the lookups above, this also shows components whose destruction has been requested.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    // Private, so outside the class only Scene, as a friend, can create an object.
    GameObject(Scene& scene, std::string name);
    void attach(std::unique_ptr<Component> c);
    template <class T>
    void collect(std::vector<T*>& out, bool include_inactive) {
        // Appends to the one vector the caller passed down, parent before children, so results
        // come in tree order without merging.
        if (!include_inactive && !active_in_hierarchy()) return;
        for (auto* t : get_components<T>()) out.push_back(t);
        for (Transform* ch : transform_->children()) ch->game_object().collect<T>(out, include_inactive);
    }

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    // The object's own setting, kept apart from the effective state: under an inactive parent this
    // can stay true while active_in_hierarchy_ is false, so the setting is not lost.
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    bool destroy_requested_ = false;
    bool persistent_ = false;
    // True while the object waits in the scene's deferred_wake_ list; attach() then returns
    // without waking it.
    bool awake_deferred_ = false;
    // Points at a component owned by components_, so it must not be deleted through this pointer.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::size_t scene_index_ = 0;
};

}  // namespace engine
