// Paces a frame loop to a rate (the display's refresh): frames start one interval apart.
//
// After each frame, whatever is left of the interval is slept away. When the swap waits
// for the display's refresh (vsync honoured), the interval is spent by the time it
// returns and nothing is left to sleep; when it returns at once (software GL, a virtual
// display, drivers that ignore the swap interval) the sleep keeps the loop from running
// as fast as the processor allows. A frame that took longer than the interval starts
// the next one at once, without trying to catch up.
#pragma once

namespace sdl {

class FramePacer {
public:
    explicit FramePacer(double rate_hz) { set_rate(rate_hz); }
    // Frames per second; 0 or less: 60.
    void set_rate(double rate_hz) { interval_ = 1.0 / (rate_hz > 0 ? rate_hz : 60.0); }
    double interval() const { return interval_; }

    // The first frame starts; `now` in seconds of a steady clock.
    void begin(double now) { next_ = now; }
    // Called when a frame has been shown: the seconds to sleep before the next one starts.
    double wait_after_frame(double now) {
        next_ += interval_;
        if (next_ < now) next_ = now;
        return next_ - now;
    }

private:
    double interval_ = 1.0 / 60;
    double next_ = 0;  // when the frame after this one is due, less one interval
};

}  // namespace sdl
