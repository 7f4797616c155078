#pragma once

#include "engine/core/vector2.hpp"
#include "engine/core/vector3.hpp"

#include <string_view>
#include <vector>

namespace brindle {

class GameObject;

/// Placement of a GameObject in its parent (or in the scene, for a root) and its place in the hierarchy.
/// Part of its GameObject, never created alone. Local values are relative to the parent; world values to the scene.
/// Rotation is about z, in degrees, counter-clockwise. World scale is the product of the scales up the chain (exact
/// unless a rotated parent has a non-uniform scale, where a 2D game has no use for shear).
class Transform {
public:
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    /// The object this transform belongs to.
    GameObject& GetGameObject() const { return owner; }

    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 position) { localPosition = position; }
    /// Local rotation about z in degrees.
    float LocalRotation() const { return localRotation; }
    void SetLocalRotation(float degrees) { localRotation = degrees; }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 scale) { localScale = scale; }

    /// World position (with z).
    Vector3 Position() const;
    void SetPosition(Vector3 world);
    /// World rotation about z in degrees (the sum of the local rotations up the chain).
    float Rotation() const;
    void SetRotation(float worldDegrees);
    /// World scale (the product of the local scales up the chain).
    Vector3 LossyScale() const;

    /// Moves the local position by delta (in the parent's space).
    void Translate(Vector3 delta) { localPosition += delta; }

    /// A point given in this transform's space, in world space.
    Vector3 TransformPoint(Vector3 local) const;
    /// A world point in this transform's space (a zero scale maps that axis to 0).
    Vector3 InverseTransformPoint(Vector3 world) const;

    /// The parent, or nullptr for a root.
    Transform* Parent() const { return parent; }
    /// The topmost ancestor (itself for a root).
    Transform& Root();
    /// Moves this object under parent (nullptr: to the scene root) as its last child. With keepWorldPlacement the
    /// world position, rotation and scale stay as they are; otherwise the local values stay. Refused, with an
    /// error line, when parent is this object or one of its descendants, belongs to another scene, or either side
    /// is destroyed. Changes of active-in-hierarchy run OnEnable/OnDisable at once.
    void SetParent(Transform* parent, bool keepWorldPlacement = true);

    /// Children in order (index 0 first). Destroyed children stay listed until the end of the frame.
    const std::vector<Transform*>& Children() const { return children; }
    size_t ChildCount() const { return children.size(); }
    /// The child at index; index must be below ChildCount().
    Transform& GetChild(size_t index) const { return *children[index]; }

    /// Position among the siblings (the parent's children, or the scene's roots).
    int SiblingIndex() const;
    /// Moves this object to index among its siblings (clamped to the valid range).
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    /// The descendant at a '/'-separated path of names ("Body/Weapon"), inactive ones included, destroyed ones
    /// skipped; the first child with a matching name wins at each step. An empty path gives this transform.
    Transform* Find(std::string_view path) const;
    /// True when ancestor is this transform or one of its ancestors.
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class GameObject;
    friend class Scene;
    explicit Transform(GameObject& gameObject) : owner(gameObject) {}
    std::vector<Transform*>& siblings() const;
    /// Unhooks from the parent's child list (or the roots) without any other change.
    void unlink();

    GameObject& owner;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    Vector3 localPosition;
    float localRotation = 0.0f;
    Vector3 localScale = Vector3::One();
};

}  // namespace brindle
