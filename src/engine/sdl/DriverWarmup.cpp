#include "engine/sdl/DriverWarmup.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL.h>
#include <dlfcn.h>

#include <cstring>

namespace engine {
namespace {

// Of the kind SDL's OpenGL renderer compiles when its shaders are asked for (SdlBackend starts it without
// them, and then the link neither costs nor saves a measurable part of the start): the first shader a
// process compiles builds the compiler's library of built-in functions, and a program linked sets up the
// rest of the compiler.
constexpr const char* kVertexShader =
    "varying vec4 v_color;\n"
    "varying vec2 v_texCoord;\n"
    "void main() {\n"
    "    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;\n"
    "    v_color = gl_Color;\n"
    "    v_texCoord = vec2(gl_MultiTexCoord0);\n"
    "}\n";
constexpr const char* kFragmentShader =
    "varying vec4 v_color;\n"
    "varying vec2 v_texCoord;\n"
    "uniform sampler2D tex0;\n"
    "void main() { gl_FragColor = texture2D(tex0, v_texCoord) * v_color; }\n";

// The few OpenGL entry points the warm-up calls, from the driver itself.
struct Gl {
    explicit Gl(PFNEGLGETPROCADDRESSPROC find)
        : createShader(reinterpret_cast<unsigned (*)(unsigned)>(find("glCreateShader"))),
          shaderSource(
              reinterpret_cast<void (*)(unsigned, int, const char* const*, const int*)>(find("glShaderSource"))),
          compileShader(reinterpret_cast<void (*)(unsigned)>(find("glCompileShader"))),
          createProgram(reinterpret_cast<unsigned (*)()>(find("glCreateProgram"))),
          attachShader(reinterpret_cast<void (*)(unsigned, unsigned)>(find("glAttachShader"))),
          linkProgram(reinterpret_cast<void (*)(unsigned)>(find("glLinkProgram"))),
          deleteProgram(reinterpret_cast<void (*)(unsigned)>(find("glDeleteProgram"))),
          deleteShader(reinterpret_cast<void (*)(unsigned)>(find("glDeleteShader"))) {}

    bool Complete() const {
        return createShader && shaderSource && compileShader && createProgram && attachShader && linkProgram &&
               deleteProgram && deleteShader;
    }

    void LinkOnce() const {
        constexpr unsigned kVertex = 0x8B31, kFragment = 0x8B30;  // GL_VERTEX_SHADER, GL_FRAGMENT_SHADER
        const unsigned program = createProgram();
        const unsigned shaders[] = {compile(kVertex, kVertexShader), compile(kFragment, kFragmentShader)};
        for (unsigned shader : shaders) attachShader(program, shader);
        linkProgram(program);
        deleteProgram(program);
        for (unsigned shader : shaders) deleteShader(shader);
    }

    unsigned compile(unsigned kind, const char* source) const {
        const unsigned shader = createShader(kind);
        shaderSource(shader, 1, &source, nullptr);
        compileShader(shader);
        return shader;
    }

    unsigned (*createShader)(unsigned);
    void (*shaderSource)(unsigned, int, const char* const*, const int*);
    void (*compileShader)(unsigned);
    unsigned (*createProgram)();
    void (*attachShader)(unsigned, unsigned);
    void (*linkProgram)(unsigned);
    void (*deleteProgram)(unsigned);
    void (*deleteShader)(unsigned);
};

template <class Function>
Function entry(void* library, const char* name) {
    return reinterpret_cast<Function>(dlsym(library, name));
}

}  // namespace

bool DriverWarmup::Helps() {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return !asked || std::strncmp(asked, "opengl", 6) == 0;
}

DriverWarmup::DriverWarmup() : _thread([this] { run(); }) {}

DriverWarmup::~DriverWarmup() {
    Release();
    _thread.join();
}

void DriverWarmup::Release() {
    {
        std::lock_guard lock(_mutex);
        _release = true;
    }
    _released.notify_one();
}

void DriverWarmup::run() {
    // Looked up at run time, like SDL's own OpenGL: a machine without EGL opens its window all the same.
    // Never unloaded: its dispatch library is the one GLX's goes through.
    void* egl = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!egl) return;
    const auto find = entry<PFNEGLGETPROCADDRESSPROC>(egl, "eglGetProcAddress");
    const auto initialize = entry<PFNEGLINITIALIZEPROC>(egl, "eglInitialize");
    const auto terminate = entry<PFNEGLTERMINATEPROC>(egl, "eglTerminate");
    const auto bindApi = entry<PFNEGLBINDAPIPROC>(egl, "eglBindAPI");
    const auto createContext = entry<PFNEGLCREATECONTEXTPROC>(egl, "eglCreateContext");
    const auto makeCurrent = entry<PFNEGLMAKECURRENTPROC>(egl, "eglMakeCurrent");
    const auto destroyContext = entry<PFNEGLDESTROYCONTEXTPROC>(egl, "eglDestroyContext");
    const auto releaseThread = entry<PFNEGLRELEASETHREADPROC>(egl, "eglReleaseThread");
    if (!find || !initialize || !terminate || !bindApi || !createContext || !makeCurrent || !destroyContext ||
        !releaseThread) {
        return;
    }
    const auto platformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(find("eglGetPlatformDisplayEXT"));
    if (!platformDisplay) return;
    // The driver on the machine's first GPU, or Mesa's CPU renderer: no window system is involved.
    const EGLDisplay display = platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !initialize(display, &major, &minor)) return;
    if (bindApi(EGL_OPENGL_API)) {
        const EGLContext context = createContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, nullptr);
        if (context != EGL_NO_CONTEXT) {
            if (makeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
                if (const Gl gl(find); gl.Complete()) gl.LinkOnce();
                makeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            }
            destroyContext(display, context);
        }
    }
    // Held until the renderer holds the driver: given up sooner, the driver would be unloaded again.
    {
        std::unique_lock lock(_mutex);
        _released.wait(lock, [this] { return _release; });
    }
    terminate(display);
    releaseThread();
}

}  // namespace engine
