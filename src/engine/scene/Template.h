#pragma once
#include <functional>
#include <string>

namespace engine {

class GameObject;
class Scene;
class Transform;

// Something that builds a fresh object tree under a parent: a JSON template or code.
class Template {
public:
    virtual ~Template() = default;
    virtual GameObject& build(Scene& scene, Transform* parent) const = 0;
    virtual std::string name() const { return {}; }
};

// A template written in code.
class BuilderTemplate final : public Template {
public:
    using Fn = std::function<GameObject&(Scene&, Transform*)>;
    explicit BuilderTemplate(Fn fn, std::string name = {}) : fn_(std::move(fn)), name_(std::move(name)) {}
    GameObject& build(Scene& scene, Transform* parent) const override { return fn_(scene, parent); }
    std::string name() const override { return name_; }

private:
    Fn fn_;
    std::string name_;
};

}  // namespace engine
