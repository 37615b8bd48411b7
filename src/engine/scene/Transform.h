#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class Transform;

// Hears when the world pose of the transform it watches may have changed: a change of its own
// pose, an ancestor's, or its parent. It is told of the first change after the transform's
// version was last read, and perhaps of later ones, so a watch that acts on it reads the version
// (that is how it knows what it has seen). Linked into that transform (no allocation); the owner
// unwatches before it or the transform goes. The physics world keeps the list of colliders to
// bring up to date this way instead of comparing every transform's version.
class TransformWatch {
public:
    virtual void world_pose_changed() = 0;

protected:
    TransformWatch() = default;
    ~TransformWatch() = default;
    TransformWatch(const TransformWatch&) = delete;
    TransformWatch& operator=(const TransformWatch&) = delete;

private:
    friend class Transform;
    Transform* watched_ = nullptr;
    TransformWatch* next_ = nullptr;
};

// Position, rotation and scale in a parent/child hierarchy. Euler angles are in degrees and are
// applied Z, then X, then Y (rotation = Ry * Rx * Rz). Local Euler angles read back as written.
class Transform final : public Component {
public:
    Transform() = default;
    ~Transform() override;

    glm::vec3 local_position() const { return local_position_; }
    void set_local_position(const glm::vec3& p);
    glm::quat local_rotation() const { return local_rotation_; }
    void set_local_rotation(const glm::quat& q);
    glm::vec3 local_euler_angles() const { return local_euler_; }
    void set_local_euler_angles(const glm::vec3& e);
    glm::vec3 local_scale() const { return local_scale_; }
    void set_local_scale(const glm::vec3& s);

    glm::vec3 position() const;
    void set_position(const glm::vec3& p);
    glm::quat rotation() const;
    void set_rotation(const glm::quat& q);
    glm::vec3 euler_angles() const;
    void set_euler_angles(const glm::vec3& e);
    glm::vec3 lossy_scale() const;

    const glm::mat4& local_to_world() const;
    glm::mat4 world_to_local() const;
    glm::vec3 transform_point(const glm::vec3& local) const;
    glm::vec3 inverse_transform_point(const glm::vec3& world) const;
    glm::vec3 transform_direction(const glm::vec3& local) const;
    glm::vec3 forward() const;  // +Z
    glm::vec3 right() const;    // +X
    glm::vec3 up() const;       // +Y

    void translate(const glm::vec3& world_delta) { set_position(position() + world_delta); }
    // Turns so that +Z points at the target (world up kept).
    void look_at(const glm::vec3& target);

    Transform* parent() const { return parent_; }
    Transform* root();
    // Re-parents; with world_position_stays the world pose is kept.
    void set_parent(Transform* parent, bool world_position_stays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int child_count() const { return static_cast<int>(children_.size()); }
    Transform* get_child(int index) const;
    int sibling_index() const;
    void set_sibling_index(int index);
    bool is_child_of(const Transform* other) const;
    // Child by path "a/b/c" below this transform, or nullptr.
    Transform* find(std::string_view path) const;

    // Increases whenever the world pose of this transform may have changed. Reading it brings the
    // world matrix up to date (see mark_dirty).
    unsigned long world_version() const {
        if (dirty_) local_to_world();
        return world_version_;
    }
    // Whether the world matrix waits to be worked out: the pose changed since it was last read.
    bool world_pose_pending() const { return dirty_; }
    // Links the watch to this transform (dropping any transform it watched before), or unlinks it.
    void watch(TransformWatch& w);
    static void unwatch(TransformWatch& w);

    static glm::quat euler_to_quat(const glm::vec3& degrees);
    static glm::vec3 quat_to_euler(const glm::quat& q);  // each in [0, 360)

private:
    friend class Scene;
    void mark_dirty();

    glm::vec3 local_position_{0.0f};
    glm::quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 local_euler_{0.0f};
    glm::vec3 local_scale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    TransformWatch* watches_ = nullptr;
    mutable glm::mat4 world_{1.0f};
    mutable bool dirty_ = true;
    // The world rotation, the product up the chain, kept until the pose changes; marked with the
    // matrix but brought up to date on its own, as most matrices are read without it.
    mutable glm::quat world_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool rotation_dirty_ = true;
    unsigned long world_version_ = 0;
};

}  // namespace engine
