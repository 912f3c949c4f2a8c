// A stand-in for the text library that writes down every call it receives, one line per call,
// for the tests to read through "recordedCalls". Fonts it hands out are numbered from 1; a
// font named "Refused" gets none. When GLYPHON_RECORD names a file, every line is also
// appended to it (for a test of the whole program, which cannot be asked).
#include "gfx/GlyphonApi.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#define GLYPHON_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::string calls;
long nextFont = 1;

std::string narrow(const GlyphonChar* text) {
    std::string out;
    for (; *text != 0; ++text) {
        out += *text < 0x80 ? static_cast<char>(*text) : '?';
    }
    return out;
}

void record(const std::string& line) {
    calls += line + "\n";
    if (const char* file = std::getenv("GLYPHON_RECORD")) {
        if (std::FILE* out = std::fopen(file, "a")) {
            std::fprintf(out, "%s\n", line.c_str());
            std::fclose(out);
        }
    }
}

} // namespace

#ifndef GLYPHON_WITHOUT_STARTUP
GLYPHON_EXPORT void Startup() {
    record("Startup");
}
#endif

GLYPHON_EXPORT GlyphonFont* createFont(GlyphonHostFont* font, const GlyphonChar* faceName) {
    record("createFont " + narrow(faceName) + (font != nullptr ? "" : " without font"));
    if (narrow(faceName) == "Refused") {
        return nullptr;
    }
    return reinterpret_cast<GlyphonFont*>(nextFont++);
}

GLYPHON_EXPORT void deleteFont(GlyphonFont* font) {
    record("deleteFont " + std::to_string(reinterpret_cast<long>(font)));
}

#ifndef GLYPHON_WITHOUT_DRAWFONT
GLYPHON_EXPORT void drawFont(GlyphonFont* font, GlyphonSurface*, const GlyphonRect* rect,
                             uint32_t flags, GlyphonColor color, const GlyphonChar* text) {
    char line[128];
    std::snprintf(line, sizeof line, "drawFont %ld (%d,%d,%d,%d) flags %u colour %06x ",
                  reinterpret_cast<long>(font), rect->left, rect->top, rect->right, rect->bottom,
                  flags, color);
    record(line + narrow(text));
}
#endif

GLYPHON_EXPORT void Shutdown() {
    record("Shutdown");
}

GLYPHON_EXPORT const char* recordedCalls() {
    return calls.c_str();
}

GLYPHON_EXPORT void forgetCalls() {
    calls.clear();
    nextFont = 1;
}
