// The game's class-wide fields: state that belongs to a class rather than to an object,
// so it outlives every world. Each is defined once, with its value at program start, in
// class_wide_state.cpp; ResetClassWideState() puts every one of them back to that value,
// so that a test or a tool can play one world after another as if each were the first.
//
// Each thread has its own copy of every one of them (they are thread_local), and so its
// own single instances: a search playing a level in worlds of its own on a worker
// thread never meets the game that runs on the main thread.
//
// The single instances (GameManager::instance, SaveControl::instance, Sounds::instance)
// are not reset: each is set and cleared by its own object's lifecycle, and a live one
// where a fresh world starts is a fault to report, not to hide.
#pragma once

namespace qx {

void ResetClassWideState();

}  // namespace qx
