#pragma once

#include "engine/physics/physics_world.hpp"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_math.h>
#include <box2d/b2_polygon_shape.h>

#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;

namespace brindle {

// The records behind PhysicsWorld's opaque Body and Shape handles, shared by the world and its trigger-pair
// tracker. Engine-internal: nothing outside engine/physics includes this.

struct PhysicsWorld::Body {
    b2Body* b2 = nullptr;
    float mass = 1.0f;
    uint64_t user = 0;
    // The body's shapes, oldest first (triggers too, which Box2D does not hold).
    std::vector<Shape*> shapes;
    // Where the last solver step moved the body from (its origin, metres); valid only while `swept` holds: set
    // before each step for the moving bodies, cleared by teleports, by switching the body on and by type changes.
    b2Vec2 stepStart{0.0f, 0.0f};
    bool swept = false;
    // A free body is dynamic, switched on and has no solid shape, so nothing can touch it in Box2D: the world moves
    // it itself, by the solver's own arithmetic, and keeps its Box2D body asleep, out of the solver's islands.
    // While free, these hold its centre of mass (metres), velocity (metres per second) and turn rate (radians per
    // second); its Box2D body has the transform.
    bool free = false;
    // `centre` is the body's (the world moves it, or moved it before it was switched off).
    bool centreKept = false;
    b2Vec2 centre{0.0f, 0.0f};
    b2Vec2 velocity{0.0f, 0.0f};
    float spin = 0.0f;
};

struct PhysicsWorld::Shape {
    // Solid shapes are Box2D fixtures, which resolves their contacts. Triggers are not: Box2D would keep a broad-phase
    // proxy for each and re-pair it at every move; the tracker finds their pairs and the queries test them itself.
    b2Fixture* fixture = nullptr;
    Body* body = nullptr;
    PhysicsShapeKind kind = PhysicsShapeKind::Box;
    PhysicsVec2 size{};
    float radius = 0.0f;
    PhysicsVec2 offset{};
    bool trigger = false;
    int layer = 0;
    float friction = 0.4f;
    float bounciness = 0.0f;
    uint64_t user = 0;
    // Creation order: the older of two triggers is the trigger side of their pair.
    uint64_t serial = 0;
    // The geometry in the body's frame (metres), the one of `kind`; a fixture holds a copy of its own.
    b2PolygonShape polygon;
    b2CircleShape circle;
    // Slots of the trigger pairs that this shape is in, on either side, in no particular order (each pair knows
    // its places here).
    std::vector<uint32_t> pairSlots;
    // The tracker's update in which this trigger was found moving faster than its own length (0: never).
    uint64_t fastUpdate = 0;
    // The shape's bounds (skin included, metres) as of the tracker's update `boundsUpdate` (0: none yet).
    b2Vec2 lower{0.0f, 0.0f};
    b2Vec2 upper{0.0f, 0.0f};
    uint64_t boundsUpdate = 0;

    const b2Shape& Geometry() const {
        if (kind == PhysicsShapeKind::Box) return polygon;
        return circle;
    }
};

}  // namespace brindle
