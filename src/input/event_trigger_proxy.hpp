// The build button: the one place where the player takes a tower. The belt hands it a
// tower, which shows under a gate lid while no tower may be taken; unlocking flies the
// lid off. A press starts a drag, a release ends it; on touch screens a lifted finger
// gets a short grace period in which touching down again nearby keeps the same drag.
// While the player hesitates, the picture wiggles and a flare runs over it, a limited
// number of times per level.
#pragma once

#include <string>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/template.hpp"

namespace engine {
class GameObject;
class Image;
class SpriteRenderer;
class Button;
struct PointerEventData;
}  // namespace engine

namespace qx {

class TowerSpawnerPro;

class EventTriggerProxy : public engine::Component {
public:
    engine::Ref<TowerSpawnerPro> towerSpawnerPro;
    engine::Ref<engine::Image> towerImage;
    engine::Ref<engine::SpriteRenderer> gateSpriteFilled;
    float timeToShake = 2.8f;
    engine::Ref<engine::GameObject> flareObject;
    int flashMixId = 0;
    int towerOrderId = 0;
    bool locked = true;
    engine::Vec3 gateSpritePos;
    engine::TemplateRef towerPrefab;
    float timeToShakeLeft = 0;
    float mix = 0;
    bool drag = false;
    bool drop = false;
    float dropTime = 0;
    engine::Vec3 dropPos;
    int repeatToDisable = 12;

    void PickTower(const engine::PointerEventData& data);
    void PlaceTower(const engine::PointerEventData& data);
    void PlaceTower();
    void SetTowerPrefab(const engine::TemplateRef& prefab, int towerOrderId, bool flash);
    void Unlock(bool instant);
    void Lock();
    void ReturnTower();
    void Reset();
    void Restart();
    void ShowFlare(bool show);
    bool IsTouching() const;

protected:
    void awake() override;
    void update() override;

private:
    engine::Button* ButtonComponent() const;
    void Refuse();
    void ShowPicture();
    void WriteLidMix(float v);
    // Where the first finger touches, or none.
    bool FingerPosition(engine::Vec3& at) const;
};

}  // namespace qx
