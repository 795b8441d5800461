// An OpenGL ES 3 context without a window, for screenshots of headless runs and for the
// renderer's tests: EGL on Mesa's surfaceless platform, or a small pbuffer on the
// default display where that platform is missing.
#pragma once

#include <memory>
#include <string>

namespace gl {

class OffscreenContext {
public:
    // A current context, or none with `error` set to one line saying why.
    static std::unique_ptr<OffscreenContext> create(std::string& error);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    void make_current();
    // "OpenGL ES 3.2 Mesa ... (llvmpipe ...)"
    std::string description() const;

private:
    OffscreenContext() = default;
    void* display_ = nullptr;
    void* surface_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace gl
