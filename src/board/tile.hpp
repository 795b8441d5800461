// One cell's tile object. Everything standing on it (tower, house, rocks, creep, worm
// parts, resources, strawberry, warp entry) is a child object, recognised by tag, name or
// component. The tile object itself moves between cells when rows shift or the wind
// blows; x and y say where it stands now.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "pieces/power_offset.hpp"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace qx {

class Tileset;
class BuildMarker;
class TowerScript;
class MineScript;
class WarpScript;

class Tile : public engine::Component {
public:
    using DoTile = std::function<void(Tile&)>;

    int x = 0, y = 0;
    int startX = 0, startY = 0;
    engine::Vec3 startPos;
    int powerLvl = 0;
    engine::Ref<engine::GameObject> resource;
    engine::Ref<engine::GameObject> resourceFlash;
    std::optional<std::vector<PowerOffset>> towerPowerOffsets;
    engine::Ref<BuildMarker> buildMarker;
    bool hasCreep = false;
    std::vector<bool> resourceShiftsSuccessHist;
    engine::Ref<engine::SpriteRenderer> _spriterenderer;

    // The name of the creep decoration's template (see SpawnCreep).
    static constexpr const char* kCreepDecoration = "TileCreep";

    // Shift previews: every other tile of the row, of the column.
    static const std::vector<PowerOffset> shiftOffsetsX;
    static const std::vector<PowerOffset> shiftOffsetsY;

    qx::Tileset* Tileset() const { return tileset_.get(); }
    void SetTileset(qx::Tileset* t);

    void Init(qx::Tileset& tileset, int x, int y);

    // ---- contents ----
    bool HasTower() const;
    engine::GameObject* GetTower() const;
    MineScript* GetMine() const;
    engine::GameObject* GetHouse() const;
    bool HasHouse() const { return GetHouse() != nullptr; }
    bool HasRocks() const;
    bool HasToggles() const;
    engine::GameObject* GetEnemy() const;
    bool HasCreep() const;
    bool HasWorm() const;
    bool IsBlocked() const;
    bool HasEnergyField();
    bool HasWaterField();
    engine::GameObject* GetResource();
    WarpScript* GetWarp() const;
    bool HasWarp() const { return GetWarp() != nullptr; }
    engine::GameObject* GetStrawberry() const;
    std::string ToString() const;
    // Its tower is leaving: the tile's ground sprite is drawn again as it was before the
    // tower was built.
    void RestoreGroundAfterTower();

    // ---- power ----
    void PowerChange(TowerScript* source, int powerChange, bool fromHistoryNoFX);
    void PowerChangeDelayed(TowerScript* source, int powerChange, float delay);
    void OnPowerChange(TowerScript* source, int powerChange);
    void SpawnResource();

    // ---- building ----
    bool CanBuild();
    void StartBuilding();
    void CancelBuilding();
    void SetOverBuildTEMPORARY();
    void SetAsBuildTarget(const std::vector<PowerOffset>* powerOffsets, int power, TowerScript* ts);
    void CancelBuildTarget(TowerScript* ts);
    void DoOverOffsetTiles(const std::vector<PowerOffset>* offsets, const DoTile& doTile);
    float Build(engine::GameObject& tower);
    // The tower built here has left: the resource takes its normal look again.
    void ClearShiftLook();

    // ---- shifting ----
    void Shift(int x, int y);
    void UndoShift(int x, int y);

    // ---- obstacles and fields ----
    void DisableObstacles();
    void EnableObstacles();
    void DisableFields();
    void EnableFields();
    // The kind of a field on the tile that does not count as its resource (its power
    // level is 0, as under rocks or creep): 1 energy, -1 water, else 0.
    int UncountedFieldKind() const;
    // Puts such a field back as an undo finds it: the tile's power level 0 and a field of
    // `kind` on it, the one it holds now when that is of the kind.
    void RestoreUncountedField(int kind);
    // How many bombs that have not been undone have hit this tile.
    int disableObstacleCount = 0;

    // ---- creep ----
    void SpawnCreep();
    void HideResourceAfterCreep();
    void ShowResourceAfterCreep();

protected:
    void awake() override;
    void start() override;

private:
    engine::Routine PowerChangeCorutine(engine::Ref<TowerScript> source, int powerChange, float delay);
    void HideSpriteIfCovered();
    engine::GameObject* FirstChild(const std::function<bool(engine::GameObject&)>& match) const;
    bool AnyActiveChild(const std::function<bool(engine::GameObject&)>& match) const;
    bool HasField(const char* tag);

    engine::Ref<qx::Tileset> tileset_;
    // Resource objects power changes have replaced, until their delayed destruction: in a
    // long frame, or in undos a tenth of a second apart, they still stand when the next
    // change or the new object comes, and are not the tile's resource any more.
    std::vector<engine::Ref<engine::GameObject>> leavingResources_;
    // The tile's resource object, but for one on its way out.
    engine::GameObject* StayingResource() const;
    // Whether the ground sprite was drawn before each tower built here that still stands
    // (a hidden bomb still counts), newest last.
    std::vector<bool> groundBeforeTowers_;
};

}  // namespace qx
