/*
 * Defines the static fields of several game classes from one list and can set them all back to
 * their starting values. The list macro takes another macro as its argument and applies it to each
 * row, first to produce the definitions, then to produce the assignments in the reset function.
 * Both uses read the same rows, so a field added to the list is defined and reset together, and
 * its two values cannot drift apart.
 */
#include "flow/class_wide_state.hpp"

#include "audio/sounds.hpp"
#include "effects/camera_resize.hpp"
#include "engine/game_object.hpp"
#include "flow/game_manager.hpp"
#include "input/tower_spawner_pro.hpp"
#include "localisation/language_manager.hpp"
#include "pieces/house_script.hpp"
#include "pieces/worm.hpp"
#include "progress/save_control.hpp"

namespace qx {

// Every class-wide field: its type, its name and its value at program start.
#define QX_CLASS_WIDE_FIELDS(FIELD)                                              \
    FIELD(bool, GameManager::IS_OPULIX, true)                                    \
    FIELD(bool, GameManager::IS_ANDROID, false)                                  \
    FIELD(bool, GameManager::IS_IOS, false)                                      \
    FIELD(bool, GameManager::IS_MOBILE, false)                                   \
    FIELD(bool, GameManager::IS_DEV, false)                                      \
    FIELD(bool, GameManager::canDoActions, true)                                 \
    FIELD(int, GameManager::languageChosen, 0)                                   \
    FIELD(int, GameManager::levelSelectPage, 0)                                  \
    FIELD(float, GameManager::shakePower, 0)                                     \
    FIELD(engine::Ref<engine::GameObject>, GameManager::towersContainer, {})     \
    FIELD(int, GameManager::strawberryGot, 0)                                    \
    FIELD(int, GameManager::warpGot, 0)                                          \
    FIELD(int, GameManager::easterGot, 0)                                        \
    FIELD(std::vector<int>, SaveControl::strawberryGot, {})                      \
    FIELD(std::vector<int>, SaveControl::warpGot, {})                            \
    FIELD(std::vector<int>, SaveControl::easterGot, {})                          \
    FIELD(std::vector<engine::Ref<Tile>>, Worm::targets, {})                     \
    FIELD(int, Worm::targetsTurn, -1)                                            \
    FIELD(float, HouseScript::currentMarkerDelay, 0)                             \
    FIELD(engine::Vec2, TowerSpawnerPro::towerOffset, {})                        \
    FIELD(bool, TowerSpawnerPro::dragging, false)                                \
    FIELD(bool, Sounds::musicCycleStarted, false)                                \
    FIELD(bool, CameraResize::safeArea, false)                                   \
    FIELD(bool, LanguageManager::USE_DEBUG_LANGUAGE, false)                      \
    FIELD(Language, LanguageManager::DEBUG_LANGUAGE, LanguageManager::HINDI)

// With thread_local, each thread has its own copy, beginning at the start value, so the class must
// declare the member thread_local too. The row for Worm::targetsTurn becomes "thread_local int
// Worm::targetsTurn = -1;". A type with a bare comma, such as a map's, would split into extra
// macro arguments.
#define QX_DEFINE_FIELD(type, name, start) thread_local type name = start;
QX_CLASS_WIDE_FIELDS(QX_DEFINE_FIELD)
#undef QX_DEFINE_FIELD

void ResetClassWideState() {
// The type goes unused here, but the list passes three arguments. A start value must therefore
// work both as an initialiser and in an assignment, as {} does for the vectors, which it empties.
#define QX_RESET_FIELD(type, name, start) name = start;
    // Only the calling thread's copies change. Platform flags such as IS_MOBILE also return to
    // their listed values, so anything set since start must be set again afterwards.
    QX_CLASS_WIDE_FIELDS(QX_RESET_FIELD)
#undef QX_RESET_FIELD
}

}  // namespace qx
