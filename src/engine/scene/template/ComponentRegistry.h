#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerTable.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/scene/template/FieldValue.h"

namespace engine {

class ComponentType;

// Value names of an enum that templates may write by name.
struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;
    const std::pair<std::string, int>* find(std::string_view value_name) const;
    const std::pair<std::string, int>* find(int value) const;
};

// One typed design field of a component type.
struct FieldInfo {
    using Setter = std::function<void(Component&, const FieldValue&, const LinkResolver&)>;
    std::string name;
    FieldKind kind = FieldKind::Int;
    bool is_list = false;
    std::type_index enum_type = typeid(void);  // for Enum fields
    std::type_index target_type = typeid(void);  // for component links: the linked type
    // For component links: does a component of that registered type satisfy this link?
    std::function<bool(const ComponentType&)> accepts;
    Setter set;
};

// A registered component type: how to add it to an object and which fields a template may set.
class ComponentType {
public:
    using Factory = std::function<Component&(GameObject&)>;
    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    // A deque, so that the fields parsed templates point at stay put when more are registered.
    const std::deque<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* field(std::string_view name) const;
    Component& create(GameObject& go) const { return factory_(go); }
    // Free-form markers a game gives its types ("collider" for everything that collides).
    bool has_tag(std::string_view tag) const;
    // Throws a null pointer of the concrete type; a link field catches it as its target type.
    void throw_typed_null() const { thrower_(); }

private:
    friend class ComponentRegistry;
    template <class C>
    friend class TypeBuilder;
    std::string name_;
    std::type_index type_ = typeid(void);
    Factory factory_;
    std::function<void()> thrower_;
    std::deque<FieldInfo> fields_;
    std::vector<std::string> tags_;
};

namespace detail {

template <class M>
struct FieldTraits;  // unsupported field types fail to compile here

template <class T>
inline constexpr bool is_component_v = std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>;

template <class T>
bool link_accepts(const ComponentType& t) {
    try {
        t.throw_typed_null();
    } catch (T*) {
        return true;
    } catch (...) {
        return false;
    }
    return false;
}

template <>
struct FieldTraits<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
    static void set(bool& d, const FieldValue& v, const LinkResolver&) { d = v.b; }
};
template <>
struct FieldTraits<int> {
    static constexpr FieldKind kind = FieldKind::Int;
    static void set(int& d, const FieldValue& v, const LinkResolver&) { d = v.i; }
};
template <>
struct FieldTraits<float> {
    static constexpr FieldKind kind = FieldKind::Float;
    static void set(float& d, const FieldValue& v, const LinkResolver&) { d = v.f; }
};
template <>
struct FieldTraits<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
    static void set(std::string& d, const FieldValue& v, const LinkResolver&) { d = v.s; }
};
template <>
struct FieldTraits<glm::vec2> {
    static constexpr FieldKind kind = FieldKind::Vec2;
    static void set(glm::vec2& d, const FieldValue& v, const LinkResolver&) { d = glm::vec2(v.v); }
};
template <>
struct FieldTraits<glm::vec3> {
    static constexpr FieldKind kind = FieldKind::Vec3;
    static void set(glm::vec3& d, const FieldValue& v, const LinkResolver&) { d = glm::vec3(v.v); }
};
template <>
struct FieldTraits<glm::vec4> {
    static constexpr FieldKind kind = FieldKind::Colour;
    static void set(glm::vec4& d, const FieldValue& v, const LinkResolver&) { d = v.v; }
};
template <>
struct FieldTraits<TemplateRef> {
    static constexpr FieldKind kind = FieldKind::TemplateLink;
    static void set(TemplateRef& d, const FieldValue& v, const LinkResolver& r) {
        d = v.s.empty() ? nullptr : r.template_named(v.s);
    }
};
template <>
struct FieldTraits<GameObject*> {
    static constexpr FieldKind kind = FieldKind::ObjectLink;
    static void set(GameObject*& d, const FieldValue& v, const LinkResolver& r) { d = r.object(v.target); }
};
template <>
struct FieldTraits<Ref<GameObject>> {
    static constexpr FieldKind kind = FieldKind::ObjectLink;
    static void set(Ref<GameObject>& d, const FieldValue& v, const LinkResolver& r) { d = r.object(v.target); }
};
template <>
struct FieldTraits<Transform*> {
    static constexpr FieldKind kind = FieldKind::TransformLink;
    static void set(Transform*& d, const FieldValue& v, const LinkResolver& r) {
        GameObject* go = r.object(v.target);
        d = go ? &go->transform() : nullptr;
    }
};
template <>
struct FieldTraits<Ref<Transform>> {
    static constexpr FieldKind kind = FieldKind::TransformLink;
    static void set(Ref<Transform>& d, const FieldValue& v, const LinkResolver& r) {
        GameObject* go = r.object(v.target);
        d = go ? &go->transform() : nullptr;
    }
};
template <class T>
    requires is_component_v<T>
struct FieldTraits<T*> {
    static constexpr FieldKind kind = FieldKind::ComponentLink;
    using Target = T;
    static void set(T*& d, const FieldValue& v, const LinkResolver& r) {
        GameObject* go = r.object(v.target);
        d = go ? go->get_component<T>() : nullptr;
    }
};
template <class T>
    requires is_component_v<T>
struct FieldTraits<Ref<T>> {
    static constexpr FieldKind kind = FieldKind::ComponentLink;
    using Target = T;
    static void set(Ref<T>& d, const FieldValue& v, const LinkResolver& r) {
        GameObject* go = r.object(v.target);
        d = go ? go->get_component<T>() : nullptr;
    }
};
template <class E>
    requires std::is_enum_v<E>
struct FieldTraits<E> {
    static constexpr FieldKind kind = FieldKind::Enum;
    static void set(E& d, const FieldValue& v, const LinkResolver&) { d = static_cast<E>(v.i); }
};
template <class T>
struct FieldTraits<std::vector<T>> {
    static constexpr FieldKind kind = FieldTraits<T>::kind;
    static constexpr bool list = true;
    static void set(std::vector<T>& d, const FieldValue& v, const LinkResolver& r) {
        d.clear();
        d.reserve(v.items.size());
        for (const FieldValue& item : v.items) {
            T x{};
            FieldTraits<T>::set(x, item, r);
            d.push_back(std::move(x));
        }
    }
};

template <class M>
struct ListOf {
    static constexpr bool value = false;
    using Element = M;
};
template <class T>
struct ListOf<std::vector<T>> {
    static constexpr bool value = true;
    using Element = T;
};

template <class M>
FieldInfo make_field_info(std::string name) {
    using Elem = typename ListOf<M>::Element;
    FieldInfo f;
    f.name = std::move(name);
    f.kind = FieldTraits<M>::kind;
    f.is_list = ListOf<M>::value;
    if constexpr (std::is_enum_v<Elem>) f.enum_type = typeid(Elem);
    if constexpr (FieldTraits<Elem>::kind == FieldKind::ComponentLink) {
        using Target = typename FieldTraits<Elem>::Target;
        f.accepts = &link_accepts<Target>;
        f.target_type = typeid(Target);
    }
    return f;
}

}  // namespace detail

// Chained registration of one component type's fields.
template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& t) : t_(&t) {}

    // A field written straight into a data member: bool, int, float, std::string, glm::vec2/3/4
    // (vec4 is a colour), a registered enum, GameObject*/Transform*/Component-derived T* or
    // their Ref<>, TemplateRef, or a std::vector of any of those.
    // The member may belong to a base class of C.
    template <class M, class B>
        requires std::is_base_of_v<B, C>
    TypeBuilder& field(std::string name, M B::*member) {
        FieldInfo f = detail::make_field_info<M>(std::move(name));
        f.set = [member](Component& c, const FieldValue& v, const LinkResolver& r) {
            detail::FieldTraits<M>::set(static_cast<C&>(c).*member, v, r);
        };
        return put(std::move(f));
    }

    // A field applied through a setter, for values that live behind an accessor
    // (for example a material colour): .setter<glm::vec4>("color", [](MeshRenderer& m, const glm::vec4& c) {...}).
    template <class V, class Fn>
    TypeBuilder& setter(std::string name, Fn fn) {
        FieldInfo f = detail::make_field_info<V>(std::move(name));
        f.set = [fn = std::move(fn)](Component& c, const FieldValue& v, const LinkResolver& r) {
            V x{};
            detail::FieldTraits<V>::set(x, v, r);
            fn(static_cast<C&>(c), x);
        };
        return put(std::move(f));
    }

    TypeBuilder& tag(std::string t) {
        if (!t_->has_tag(t)) t_->tags_.push_back(std::move(t));
        return *this;
    }

    ComponentType& type() { return *t_; }

private:
    TypeBuilder& put(FieldInfo f) {
        for (auto& existing : t_->fields_)
            if (existing.name == f.name) {
                existing = std::move(f);
                return *this;
            }
        t_->fields_.push_back(std::move(f));
        return *this;
    }
    ComponentType* t_;
};

// Type name -> factory and typed fields. Each component type registers itself beside its
// definition (a static register_type), each module lists its types, and whoever builds templates
// assembles a registry from the modules' lists and passes it on (registering a name again replaces
// it). There is no process-wide registry.
class ComponentRegistry {
public:

    template <class C>
    TypeBuilder<C> add(std::string name) {
        return add<C>(std::move(name), [](GameObject& go) -> Component& { return go.add_component<C>(); });
    }
    template <class C>
    TypeBuilder<C> add(std::string name, ComponentType::Factory factory) {
        static_assert(std::is_base_of_v<Component, C>, "only components can be registered");
        ComponentType& t = slot(name, typeid(C));
        t.factory_ = std::move(factory);
        t.thrower_ = [] { throw static_cast<C*>(nullptr); };
        return TypeBuilder<C>(t);
    }

    // Enum value names: registry.add_enum<Type_Map>("Type_Map", {{"Map_1", Type_Map::Map_1}, ...}),
    // or from a table of {name, value} pairs kept beside the enum.
    template <class E>
    void add_enum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
        add_enum_values<E>(std::move(name), values);
    }
    template <class E, class Table>
    void add_enum(std::string name, const Table& values) {
        add_enum_values<E>(std::move(name), values);
    }

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index type) const;
    const EnumInfo* find_enum(std::type_index type) const;
    // The registered name of a component's concrete type ("" when unregistered).
    std::string name_of(const Component& c) const;
    std::vector<const ComponentType*> types() const;

    // The layer names templates parsed against this registry may use ("layer": "Ground"); a
    // build puts each object on the running engine's layer of that name.
    LayerTable& layers() { return layers_; }
    const LayerTable& layers() const { return layers_; }

private:
    template <class E, class Table>
    void add_enum_values(std::string name, const Table& values) {
        EnumInfo info;
        info.name = std::move(name);
        for (const auto& [n, v] : values) info.values.emplace_back(std::string(n), static_cast<int>(static_cast<E>(v)));
        enums_[typeid(E)] = std::move(info);
    }
    ComponentType& slot(const std::string& name, std::type_index type);
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types_;
    std::map<std::type_index, EnumInfo> enums_;
    LayerTable layers_;
};

}  // namespace engine
