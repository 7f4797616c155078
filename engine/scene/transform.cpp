/*
 * Stores local placement and works out world values on demand by recursion up the parent chain, so
 * moving a parent needs no update of its children. Points go up through applyLocal one level at a
 * time and come back down through undoLocal in the opposite order. The hierarchy is kept twice, as
 * the parent pointer and as an entry in that parent's child list or the scene's roots, and
 * SetParent changes both together.
 */
#include "engine/scene/transform.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brindle {
namespace {

Vector2 rotate(Vector2 v, float degrees) {
    if (degrees == 0.0f) return v;
    const float r = degrees * (std::numbers::pi_v<float> / 180.0f);
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float safeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

// One level of placement: scale, then rotate about z, then move.
Vector3 applyLocal(Vector3 p, Vector3 position, float rotation, Vector3 scale) {
    const Vector2 xy = rotate({p.x * scale.x, p.y * scale.y}, rotation);
    return {xy.x + position.x, xy.y + position.y, p.z * scale.z + position.z};
}

// Undoes applyLocal in reverse order: move, rotation, scale. With position (10, 0), rotation 90
// and scale 2, applyLocal takes (1, 0) to (2, 0), (0, 2) and then (10, 2); here (10, 2) goes back
// through (0, 2) and (2, 0) to (1, 0).
Vector3 undoLocal(Vector3 p, Vector3 position, float rotation, Vector3 scale) {
    const Vector2 xy = rotate({p.x - position.x, p.y - position.y}, -rotation);
    return {safeDivide(xy.x, scale.x), safeDivide(xy.y, scale.y), safeDivide(p.z - position.z, scale.z)};
}

}  // namespace

Vector3 Transform::Position() const { return parent ? parent->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vector3 world) { localPosition = parent ? parent->InverseTransformPoint(world) : world; }

float Transform::Rotation() const { return parent ? parent->Rotation() + localRotation : localRotation; }

void Transform::SetRotation(float worldDegrees) {
    localRotation = parent ? worldDegrees - parent->Rotation() : worldDegrees;
}

Vector3 Transform::LossyScale() const { return parent ? parent->LossyScale().Scaled(localScale) : localScale; }

Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector3 p = applyLocal(local, localPosition, localRotation, localScale);
    return parent ? parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // The parent's placement is undone first, so the recursion starts at the root and ends with
    // this level.
    const Vector3 p = parent ? parent->InverseTransformPoint(world) : world;
    return undoLocal(p, localPosition, localRotation, localScale);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent) t = t->parent;
    return *t;
}

// Picks the list by the current parent, so unlink must run before parent changes, and the push
// into the new list after it.
std::vector<Transform*>& Transform::siblings() const { return parent ? parent->children : owner.GetScene().roots; }

void Transform::unlink() {
    auto& list = siblings();
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end()) list.erase(it);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::SetParent(Transform* newParent, bool keepWorldPlacement) {
    if (newParent == parent) return;
    owner.GetScene().NoteStructureChange();
    GameObject& self = owner;
    if (newParent) {
        if (&newParent->owner.GetScene() != &self.GetScene()) {
            Log::Error("Transform.SetParent: '" + self.Name() + "' cannot move to another scene");
            return;
        }
        if (newParent->IsChildOf(*this)) {
            Log::Error("Transform.SetParent: '" + self.Name() + "' cannot become a child of itself or of '" +
                       newParent->owner.Name() + "', its descendant");
            return;
        }
        if (newParent->owner.IsDestroyed()) {
            Log::Error("Transform.SetParent: '" + self.Name() + "' cannot move under a destroyed object");
            return;
        }
    }
    if (self.IsDestroyed()) {
        Log::Error("Transform.SetParent: '" + self.Name() + "' is destroyed");
        return;
    }
    // World values are read while the old parent is still set; after the relink they would already
    // follow the new one.
    const Vector3 worldPosition = Position();
    const float worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();
    unlink();
    parent = newParent;
    siblings().push_back(this);
    if (keepWorldPlacement) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // A world scale of 6 under a parent scale of 3 gives a local scale of 2; an axis where the
        // parent's scale is 0 gets 0.
        const Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
        localScale = {safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                      safeDivide(worldScale.z, parentScale.z)};
    }
    // The relink above has not touched the active state, so this still reads the old value, and
    // the lifecycle is refreshed only on a real change.
    const bool wasActive = self.ActiveInHierarchy();
    self.updateActiveInHierarchy();
    if (wasActive != self.ActiveInHierarchy() && !self.IsUnderConstruction()) {
        self.GetScene().Lifecycle().RefreshTree(self);
    }
}

int Transform::SiblingIndex() const {
    const auto& list = siblings();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = siblings();
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    owner.GetScene().NoteStructureChange();
    // The size is taken after the erase. Moving A to index 2 in A, B, C, D leaves B, C, D, so the
    // result is B, C, A, D; an index of 4 is clamped to 3, the end.
    const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + clamped, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(siblings().size())); }

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty parts are skipped, so "/Body//Weapon" works like "Body/Weapon".
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (const Transform* child : current->children) {
            if (!child->owner.IsDestroyed() && child->owner.Name() == part) {
                next = child;
                break;
            }
        }
        // There is no second try: if the first child named Body has no Weapon, a later sibling
        // named Body is not searched.
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

}  // namespace brindle
