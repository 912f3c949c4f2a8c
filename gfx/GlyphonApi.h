#pragma once

/* The C interface of the optional text-drawing library "libGlyphon.so", looked up by export
 * name when the program starts. The program hands it opaque handles of its own font and
 * drawing surface; the library answers with a font handle of its own (null when it cannot draw
 * that font) and draws coloured text into the surface with the same alignment flags as the
 * program's own text drawing. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The program's font and drawing surface, opaque to the library. */
typedef struct GlyphonHostFont GlyphonHostFont;
typedef struct GlyphonSurface GlyphonSurface;
/* A font inside the library. */
typedef struct GlyphonFont GlyphonFont;

/* A rectangle by its edges: left and top inside, right and bottom the first pixels outside. */
typedef struct GlyphonRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
} GlyphonRect;

/* Red in the low byte, then green, then blue. */
typedef uint32_t GlyphonColor;
/* Text is zero-terminated UTF-16. */
typedef uint16_t GlyphonChar;

/* Alignment flags: left and top are 0; vertical centring and bottom need the single line. */
enum {
    GLYPHON_DT_TOP = 0x0000,
    GLYPHON_DT_LEFT = 0x0000,
    GLYPHON_DT_CENTER = 0x0001,
    GLYPHON_DT_RIGHT = 0x0002,
    GLYPHON_DT_VCENTER = 0x0004,
    GLYPHON_DT_BOTTOM = 0x0008,
    GLYPHON_DT_SINGLELINE = 0x0020,
    GLYPHON_DT_NOCLIP = 0x0100
};

typedef void (*GlyphonStartupFn)(void);
typedef GlyphonFont* (*GlyphonCreateFontFn)(GlyphonHostFont* font, const GlyphonChar* faceName);
typedef void (*GlyphonDeleteFontFn)(GlyphonFont* font);
typedef void (*GlyphonDrawFontFn)(GlyphonFont* font, GlyphonSurface* surface,
                                  const GlyphonRect* rect, uint32_t flags, GlyphonColor color,
                                  const GlyphonChar* text);
typedef void (*GlyphonShutdownFn)(void);

#ifdef __cplusplus
}
#endif
