// The page's event handlers: html5.h callbacks for the canvas's mouse and touches, the
// window's keys, the page's visibility and the WebGL context, fed to the page; and the
// functions the page's script calls (sizes and the back action).
#pragma once

namespace web {

class Page;

void register_page_events(Page& page);

// The pressure of a touch as the game counts it (1 the average press, 3 and more a hard
// press): browsers report a force from 0 to 1, iPhones relative to their strongest
// press, which the game's scale puts at 20/3; a browser that reports none presses at 1.
float touch_pressure(double force, bool force_is_relative_to_max);

}  // namespace web
