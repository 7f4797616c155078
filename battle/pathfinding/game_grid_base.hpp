#pragma once

#include "battle/pathfinding/cell_accessiblity_info.hpp"
#include "battle/pathfinding/grid_coordinates.hpp"

#include <optional>
#include <vector>

namespace brindle {
class GameObject;
class Scene;
}  // namespace brindle

namespace brindlemark {

/// The cells of the path grid: GridDimensions::X_MAX x Y_MAX, cell (x, y) at index y + x * Y_MAX, every cell
/// unwalkable and unlinked until BuildPathInformation.
class GameGridBase {
public:
    /// scene (may be null: the grid then stays empty) must outlive the grid.
    explicit GameGridBase(const brindle::Scene* scene = nullptr);
    virtual ~GameGridBase() = default;

    /// Marks the ground and links the portals from the scene's objects tagged "PathGround" and "PathPortal" (each
    /// measured by its box collider; an object without one is skipped with a warning). Called once, before any
    /// path is asked for; calling it again adds the scene's current ground and links to what is there.
    void BuildPathInformation();

    /// The cell at that column and row, or nullptr outside the grid (negative numbers included).
    CellAccessiblityInfo* GetCell(int x, int y);
    const CellAccessiblityInfo* GetCell(int x, int y) const;
    CellAccessiblityInfo* GetCell(GridCoordinates gc) { return GetCell(gc.X, gc.Y); }
    const CellAccessiblityInfo* GetCell(GridCoordinates gc) const { return GetCell(gc.X, gc.Y); }

    /// Links the two cells both ways; a cell outside the grid is skipped with a warning and links nothing.
    void LinkCells(int x1, int y1, int x2, int y2);
    /// Removes both links again.
    void UnlinkCells(int x1, int y1, int x2, int y2);

    /// Number of cells (always X_MAX x Y_MAX).
    int CellCount() const { return static_cast<int>(_plainGrid.size()); }

protected:
    std::vector<CellAccessiblityInfo> _plainGrid;

private:
    /// A portal's cells: the first column, the number of columns and the row of its vertical middle.
    struct PortalExtent {
        GridCoordinates First;
        int Count = 1;
    };
    void markGround(const brindle::GameObject& strip);
    std::optional<PortalExtent> portalExtent(const brindle::GameObject& portal) const;

    const brindle::Scene* _scene;
};

}  // namespace brindlemark
