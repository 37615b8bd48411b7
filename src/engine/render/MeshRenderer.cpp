/*
 * Gives each renderer a material that is either shared by look or private. Template setters read
 * the current look, change one property and swap in the cached material for the result, so they
 * never edit a material other renderers hold. Game code that wants to edit one goes through
 * material(), which makes a private copy first.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/scene/template/ComponentRegistry.h"

namespace engine {

// NaN and infinities count as fully opaque, since clamp would let NaN through.
void MeshRenderer::set_fade(float opacity) { fade_ = std::isfinite(opacity) ? std::clamp(opacity, 0.0f, 1.0f) : 1.0f; }

// With no material set, a new "Default" one becomes the private one. The flag records that the
// copy exists, so later calls don't clone again.
Material& MeshRenderer::material() {
    if (!material_) {
        material_ = Material::create("Default");
        own_material_ = true;
    } else if (!own_material_) {
        material_ = material_->clone();
        own_material_ = true;
    }
    return *material_;
}

namespace {
// Renderers with the same look share one material, so the renderer can batch them. The cache
// belongs to the registry's setters: one per registry, alive as long as it is.
struct Look {
    glm::vec4 color{1.0f};
    glm::vec4 emission{0.0f};
    float gloss = 0.25f;
};

class Shared_Materials {
public:
    std::shared_ptr<Material> get(const Look& look) {
        Key key{look.color.r, look.color.g, look.color.b, look.color.a, look.emission.r, look.emission.g, look.emission.b, look.gloss};
        // A new key inserts a null pointer. Holding it by reference lets the material made below
        // land in the cache.
        auto& m = cache_[key];
        if (!m) {
            m = Material::create("Template material", look.color);
            if (look.emission != glm::vec4(0.0f)) m->set_color(Material::kEmission, look.emission);
            m->set_float("_Glossiness", look.gloss);
        }
        return m;
    }

private:
    using Key = std::tuple<float, float, float, float, float, float, float, float>;
    std::map<Key, std::shared_ptr<Material>> cache_;
};

// Without a material the Look defaults apply: white, no emission, gloss 0.25.
Look look_of(const MeshRenderer& r) {
    const auto& m = r.shared_material();
    if (!m) return {};
    return {m->color(), m->get_color(Material::kEmission), m->glossiness()};
}
}  // namespace

void MeshRenderer::register_type(ComponentRegistry& registry) {
    // The three look setters must capture this same cache. Setting colour and then glossiness
    // makes two lookups, and the material for the look in between stays cached.
    auto materials = std::make_shared<Shared_Materials>();
    registry.add<MeshRenderer>("MeshRenderer")
        .setter<MeshKind>("mesh", [](MeshRenderer& m, const MeshKind& k) { m.set_mesh(k); })
        .setter<glm::vec4>("color", [materials](MeshRenderer& m, const glm::vec4& c) {
            Look l = look_of(m);
            l.color = c;
            m.set_material(materials->get(l));
        })
        .setter<glm::vec4>("emission", [materials](MeshRenderer& m, const glm::vec4& e) {
            Look l = look_of(m);
            l.emission = e;
            m.set_material(materials->get(l));
        })
        .setter<float>("glossiness", [materials](MeshRenderer& m, const float& g) {
            Look l = look_of(m);
            l.gloss = g;
            m.set_material(materials->get(l));
        })
        .setter<bool>("cast_shadows", [](MeshRenderer& m, const bool& on) { m.set_cast_shadows(on); })
        .setter<bool>("receive_shadows", [](MeshRenderer& m, const bool& on) { m.set_receive_shadows(on); });
}

}  // namespace engine
