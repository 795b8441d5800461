// The screen and the application around the game: resolution, safe area, platform,
// frame rate, quitting and opening links. Backends fill and read it.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math.hpp"
#include "engine/system_language.hpp"

namespace engine {

enum class Platform { linux_desktop, windows_desktop, mac_desktop, web, android, ios };

class Screen {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    // The backend's frame size: a window's or a canvas's pixels, followed on every resize.
    void set_size(int w, int h) { width_ = w; height_ = h; }
    // The part of the screen free of cut-outs, in pixels; the whole screen by default.
    Rect safe_area() const { return safe_area_set_ ? safe_area_ : Rect{0, 0, float(width_), float(height_)}; }
    void set_safe_area(Rect r) { safe_area_ = r; safe_area_set_ = true; }
    bool full_screen() const { return full_screen_; }
    void set_full_screen(bool on) { full_screen_ = on; }
    // A resolution the game asked for (phones render at a fixed height); backends then
    // keep the frame at that size and scale it into the window.
    void set_resolution(int w, int h, bool full) {
        width_ = w;
        height_ = h;
        full_screen_ = full;
        resolution_asked_ = true;
    }
    bool resolution_asked() const { return resolution_asked_; }
    // The backend's drawable took a new shape (a page resized, a phone turned): the frame
    // takes that shape, at the height the game asked for if it asked for one, so a phone
    // that turns keeps its fixed height and fills the screen the other way round.
    void fit_to_drawable(int drawable_w, int drawable_h) {
        if (drawable_w <= 0 || drawable_h <= 0) return;
        if (!resolution_asked_) {
            set_size(drawable_w, drawable_h);
            return;
        }
        const double aspect = static_cast<double>(drawable_w) / drawable_h;
        set_size(static_cast<int>(aspect * height_), height_);
    }
    bool never_sleep() const { return never_sleep_; }
    void set_never_sleep(bool on) { never_sleep_ = on; }

private:
    int width_ = 1280, height_ = 720;
    Rect safe_area_{};
    bool safe_area_set_ = false;
    bool full_screen_ = false;
    bool resolution_asked_ = false;
    bool never_sleep_ = false;
};

class Application {
public:
    Platform platform() const { return platform_; }
    void set_platform(Platform p) { platform_ = p; }
    // Phones, and the web page, which a phone's browser plays like an app.
    bool is_mobile() const {
        return platform_ == Platform::android || platform_ == Platform::ios || platform_ == Platform::web;
    }
    bool is_editor() const { return editor_; }
    void set_editor(bool on) { editor_ = on; }

    // Frames follow the clock (a window), rather than being stepped one after another as
    // fast as they go (headless runs and tests), where a result worked out in the
    // background is taken at a fixed frame so that a run repeats exactly.
    bool real_time() const { return real_time_; }
    void set_real_time(bool on) { real_time_ = on; }

    int target_frame_rate() const { return target_frame_rate_; }
    void set_target_frame_rate(int fps) { target_frame_rate_ = fps; }

    void quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

    // Links the game asked to open; the desktop backend hands them to the browser.
    void open_url(std::string url) { opened_urls_.push_back(std::move(url)); }
    std::vector<std::string> take_opened_urls() { return std::exchange(opened_urls_, {}); }
    const std::vector<std::string>& opened_urls() const { return opened_urls_; }

    // The device's language. A backend sets it from the device's locale ("fr_FR.UTF-8",
    // "zh-Hant-TW"); the bare code is kept too, since the enumeration has no value for
    // many languages. Unknown and "" until a backend says otherwise.
    void set_device_locale(std::string_view locale) {
        system_language_ = engine::system_language_for_locale(locale);
        locale_language_code_ = engine::locale_language_code(locale);
    }
    SystemLanguage system_language() const { return system_language_; }
    void set_system_language(SystemLanguage language) { system_language_ = language; }
    const std::string& locale_language_code() const { return locale_language_code_; }
    void set_locale_language_code(std::string code) { locale_language_code_ = std::move(code); }

    // The device asks for reduced motion (a browser's `prefers-reduced-motion`); false
    // until a backend says otherwise.
    bool prefers_reduced_motion() const { return reduced_motion_; }
    void set_prefers_reduced_motion(bool on) { reduced_motion_ = on; }

private:
    Platform platform_ = Platform::linux_desktop;
    bool editor_ = false;
    bool real_time_ = false;
    int target_frame_rate_ = -1;
    bool quit_requested_ = false;
    std::vector<std::string> opened_urls_;
    SystemLanguage system_language_ = SystemLanguage::unknown;
    std::string locale_language_code_;
    bool reduced_motion_ = false;
};

}  // namespace engine
