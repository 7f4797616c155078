/*
 * Turns tagged scene objects into a grid of walkable cells and portal links.
 * BuildPathInformation() first marks ground strips, then measures each portal and links its
 * columns to the portals it names as endpoints. Both passes turn collider bounds into cells and
 * write through GetCell(), whose null result keeps anything beyond the edge out of the array.
 * Objects that can't be measured are logged and skipped, and the rest of the build goes on.
 */
#include "battle/pathfinding/game_grid_base.hpp"

#include "battle/pathfinding/grid_dimensions.hpp"
#include "battle/pathfinding/grid_helper.hpp"
#include "battle/pathfinding/object_tags.hpp"
#include "battle/pathfinding/portal_behaviour.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "foundation/util/log_util.hpp"

namespace brindlemark {

namespace {

const brindle::BoxCollider2D* boxOf(const brindle::GameObject& object) {
    const brindle::BoxCollider2D* box = object.GetComponent<brindle::BoxCollider2D>();
    if (!box) LogUtil::Warning("Path object '{0}' has no box collider: left out of the grid", object.Name());
    return box;
}

}  // namespace

GameGridBase::GameGridBase(const brindle::Scene* scene)
    : _plainGrid(static_cast<size_t>(GridDimensions::X_MAX * GridDimensions::Y_MAX)), _scene(scene) {}

CellAccessiblityInfo* GameGridBase::GetCell(int x, int y) {
    // Shares the bounds check of the const overload; the cast only removes the const added for
    // that call.
    return const_cast<CellAccessiblityInfo*>(static_cast<const GameGridBase*>(this)->GetCell(x, y));
}

const CellAccessiblityInfo* GameGridBase::GetCell(int x, int y) const {
    // Both axes need checking: a row of Y_MAX would otherwise land on row 0 of the next column.
    if (x < 0 || y < 0 || x >= GridDimensions::X_MAX || y >= GridDimensions::Y_MAX) return nullptr;
    return &_plainGrid[static_cast<size_t>(y + x * GridDimensions::Y_MAX)];
}

void GameGridBase::LinkCells(int x1, int y1, int x2, int y2) {
    CellAccessiblityInfo* a = GetCell(x1, y1);
    CellAccessiblityInfo* b = GetCell(x2, y2);
    // Both ends are checked before either is changed, so a link is never left one-way.
    if (!a || !b) {
        LogUtil::Warning("Portal link {0} - {1} leaves the grid: ignored", GridCoordinates{x1, y1}.ToString(),
                         GridCoordinates{x2, y2}.ToString());
        return;
    }
    a->AddLink({x2, y2});
    b->AddLink({x1, y1});
}

// Each end is handled by itself: one outside the grid doesn't stop the other from losing its link.
void GameGridBase::UnlinkCells(int x1, int y1, int x2, int y2) {
    if (CellAccessiblityInfo* a = GetCell(x1, y1)) a->RemoveLink({x2, y2});
    if (CellAccessiblityInfo* b = GetCell(x2, y2)) b->RemoveLink({x1, y1});
}

void GameGridBase::BuildPathInformation() {
    if (!_scene) {
        LogUtil::Error("The path grid has no scene to read: every cell stays closed");
        return;
    }
    for (const brindle::GameObject* strip : _scene->FindAllWithTag(ObjectTags::PATH_GROUND, true)) markGround(*strip);

    for (const brindle::GameObject* object : _scene->FindAllWithTag(ObjectTags::PATH_PORTAL, true)) {
        const std::optional<PortalExtent> own = portalExtent(*object);
        const PortalBehaviour* portal = object->GetComponent<PortalBehaviour>();
        if (!own || !portal) continue;
        // Each column of this portal links to the middle column of the target. With this portal on
        // columns 10 to 12 and the target on 20 to 22, the middle is 20 + 3 / 2 = 21, giving
        // 10-21, 11-21 and 12-21. If the target names this portal too, its own turn adds 20-11 and
        // 22-11, while 21-11 is already there and isn't repeated.
        for (int c = own->First.X; c < own->First.X + own->Count; ++c) {
            for (const brindle::Ref<PortalBehaviour>& endpoint : portal->Endpoints) {
                const PortalBehaviour* target = endpoint.Get();
                if (!target) continue;
                const std::optional<PortalExtent> other = portalExtent(target->GetGameObject());
                if (!other) continue;
                // Ground isn't checked here; a link to a cell that isn't ground is stored, but
                // canWalk() refuses it.
                LinkCells(c, own->First.Y, other->First.X + other->Count / 2, other->First.Y);
            }
        }
    }
    int walkable = 0;
    int links = 0;
    for (const CellAccessiblityInfo& cell : _plainGrid) {
        walkable += cell.CanWalk ? 1 : 0;
        links += static_cast<int>(cell.AvaliableCells.size());
    }
    LogUtil::Debug("Path grid built: {0} walkable cells, {1} portal links", walkable, links);
}

void GameGridBase::markGround(const brindle::GameObject& strip) {
    const brindle::BoxCollider2D* box = boxOf(strip);
    if (!box) return;
    const brindle::Rect bounds = box->Bounds();
    // The strip's row is the one holding its top edge.
    const std::optional<GridCoordinates> first = GridHelper::ToGrid(bounds.Min().x, bounds.Max().y);
    if (!first) {
        LogUtil::Warning("Ground strip '{0}' starts outside the grid: left out", strip.Name());
        return;
    }
    // Truncated, so a strip 3.7 cells wide marks 3 columns and one narrower than a cell marks
    // none.
    const int count = static_cast<int>(bounds.width / GridDimensions::X_SIZE);
    for (int i = 0; i < count; ++i) {
        // Columns past the right edge come back null and are dropped, so an overhanging strip
        // still marks its inside part.
        if (CellAccessiblityInfo* cell = GetCell(first->X + i, first->Y)) cell->CanWalk = true;
    }
}

std::optional<GameGridBase::PortalExtent> GameGridBase::portalExtent(const brindle::GameObject& portal) const {
    const brindle::BoxCollider2D* box = boxOf(portal);
    if (!box) return std::nullopt;
    const brindle::Rect bounds = box->Bounds();
    const std::optional<GridCoordinates> first =
        GridHelper::ToGrid(bounds.Min().x, bounds.Min().y + bounds.height * 0.5f);
    if (!first) {
        LogUtil::Warning("Portal '{0}' lies outside the grid: left out", portal.Name());
        return std::nullopt;
    }
    const int count = static_cast<int>(bounds.width / GridDimensions::X_SIZE);
    // A portal narrower than one cell still gets one column, unlike a ground strip, so it can be
    // linked.
    return PortalExtent{*first, count > 0 ? count : 1};
}

}  // namespace brindlemark
