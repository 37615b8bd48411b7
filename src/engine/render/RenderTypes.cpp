/*
 * Fills the given registry with the render module's types in one fixed sequence: the mesh kinds
 * through a free function, then the component classes, each through its own static register_type.
 * Nothing is kept here between calls; the result lives in the registry, which stays the caller's.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/Animator.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/CameraOcclusion.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshKind.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Runner_Model.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldLabel.h"

namespace engine {

void register_render_types(ComponentRegistry& registry) {
    // MeshKind is an enum with no static member to call, hence the free function.
    register_mesh_kind(registry);
    MeshRenderer::register_type(registry);
    ParticleSystem::register_type(registry);
    Light::register_type(registry);
    Environment::register_type(registry);
    CameraRig::register_type(registry);
    CameraOcclusion::register_type(registry);
    BlobShadow::register_type(registry);
    SpriteRenderer::register_type(registry);
    WorldLabel::register_type(registry);
    Animator::register_type(registry);
    Runner_Model::register_type(registry);
}

}  // namespace engine
