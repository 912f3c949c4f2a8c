#pragma once

#include "gfx/GlyphonApi.h"

#include <string>

// The optional text-drawing library, loaded once per process. The program's start-up calls
// createInstance before the window exists and destroyInstance after its message loop; Text
// asks instance() at every draw whether coloured text goes through the library. Without the
// library every text is written by the platform's own drawing, a complete program too.
class CMyGDIPlus {
public:
    static constexpr const char* libraryName = "libGlyphon.so";

    // Loads the library, stopping at the first step that fails: the system must be one the
    // library supports, the library must load, "Startup" must exist (it is called), then
    // "createFont", "deleteFont" and "drawFont" are looked up in this order. ready only when
    // all of it worked. The library is found by the platform's usual search unless the name
    // holds a path.
    explicit CMyGDIPlus(const std::string& library = libraryName);
    CMyGDIPlus(const std::string& library, int osCode);
    // Calls "Shutdown" if the library has one and unloads it.
    virtual ~CMyGDIPlus();
    CMyGDIPlus(const CMyGDIPlus&) = delete;
    CMyGDIPlus& operator=(const CMyGDIPlus&) = delete;

    // Makes the process-wide instance; when the library is not usable it is destroyed at once
    // and the result is false.
    static bool createInstance(const std::string& library = libraryName);
    static CMyGDIPlus* instance();
    static void destroyInstance();

    GlyphonCreateFontFn createFont = nullptr;
    GlyphonDeleteFontFn deleteFont = nullptr;
    GlyphonDrawFontFn drawFont = nullptr;
    void* module = nullptr;
    bool ready = false;

private:
    void load(const std::string& library, int osCode);
    void* find(const char* name) const;
};
