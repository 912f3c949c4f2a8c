/*
 * Loads the optional text library with dlopen, keeps its entry points as function pointers and
 * holds one process-wide instance. load fills the pointers in a fixed order and sets ready only
 * after the last one; createInstance keeps a new instance only when it is ready, so instance() is
 * either null or fully loaded.
 */
#include "gfx/CMyGDIPlus.h"

#include "support/SystemInfo.h"

#include <dlfcn.h>

namespace {

// Owned here: made by createInstance and deleted only by destroyInstance.
CMyGDIPlus* theInstance = nullptr;

// Systems older than the library supports: the earliest of the 95 family and Win32s.
bool systemSupported(int osCode) {
    constexpr int oldestSupported = 3;
    constexpr int firstOf95Family = 51;
    return osCode >= oldestSupported && osCode != firstOf95Family;
}

} // namespace

CMyGDIPlus::CMyGDIPlus(const std::string& library) {
    load(library, SystemInfo().getOSCode());
}

CMyGDIPlus::CMyGDIPlus(const std::string& library, int osCode) {
    load(library, osCode);
}

CMyGDIPlus::~CMyGDIPlus() {
    if (module == nullptr) {
        return;
    }
    // This also runs when load stopped after dlopen succeeded, so a library whose Startup ran but
    // which lacked a font entry is still shut down.
    if (auto shutdown = reinterpret_cast<GlyphonShutdownFn>(find("Shutdown"))) {
        shutdown();
    }
    dlclose(module);
    module = nullptr;
}

void CMyGDIPlus::load(const std::string& library, int osCode) {
    // The system drawing library the loader would probe for next is part of this platform's
    // Qt, always present.
    if (!systemSupported(osCode)) {
        return;
    }
    // RTLD_NOW resolves every symbol here, so a broken library fails now rather than at a first
    // draw; RTLD_LOCAL keeps its symbols out of libraries loaded later.
    module = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        return;
    }
    auto startup = reinterpret_cast<GlyphonStartupFn>(find("Startup"));
    if (startup == nullptr) {
        return;
    }
    startup();
    createFont = reinterpret_cast<GlyphonCreateFontFn>(find("createFont"));
    if (createFont == nullptr) {
        return;
    }
    deleteFont = reinterpret_cast<GlyphonDeleteFontFn>(find("deleteFont"));
    if (deleteFont == nullptr) {
        return;
    }
    drawFont = reinterpret_cast<GlyphonDrawFontFn>(find("drawFont"));
    if (drawFont == nullptr) {
        return;
    }
    ready = true;
}

void* CMyGDIPlus::find(const char* name) const {
    return dlsym(module, name);
}

bool CMyGDIPlus::createInstance(const std::string& library) {
    // Any earlier instance goes first, so its Shutdown runs before the new library's Startup.
    destroyInstance();
    theInstance = new CMyGDIPlus(library);
    if (!theInstance->ready) {
        destroyInstance();
        return false;
    }
    return true;
}

CMyGDIPlus* CMyGDIPlus::instance() {
    return theInstance;
}

void CMyGDIPlus::destroyInstance() {
    delete theInstance;
    theInstance = nullptr;
}
