/*
 * Tests the loader of an external text library and Text drawing through it. Each library build
 * records every call it receives as a line of text. RecordingLibrary opens the same file itself,
 * so the record can be read and cleared after the loader closes its own handle. The fixture paints
 * on a white 200 x 60 image and destroys the shared instance after each test, so one test's
 * library instance does not reach the next.
 */
#include "gfx/CMyGDIPlus.h"
#include "gfx/Text.h"
#include "tests/gfx/GfxTesting.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

constexpr ColorRef yellow = rgb(255, 255, 0);
constexpr ColorRef white = rgb(255, 255, 255);

// One build of the recording text library, held open by the test so that what it recorded
// outlives the loader's unloading of it.
class RecordingLibrary {
public:
    explicit RecordingLibrary(const char* path) : path(path) {
        // On a successful open, forget() empties anything recorded by earlier loads, so each
        // record starts with this object. Neither looked-up symbol is checked for null before use.
        handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        if (handle != nullptr) {
            recorded = reinterpret_cast<const char* (*)()>(dlsym(handle, "recordedCalls"));
            forget = reinterpret_cast<void (*)()>(dlsym(handle, "forgetCalls"));
            forget();
        }
    }
    ~RecordingLibrary() {
        if (handle != nullptr) {
            dlclose(handle);
        }
    }
    bool isOpen() const { return handle != nullptr; }
    // The recorded text is copied into a std::string when called, so later calls to the library do
    // not change the returned value.
    std::string calls() const { return recorded(); }
    void clear() const { forget(); }

    const char* path;

private:
    void* handle = nullptr;
    const char* (*recorded)() = nullptr;
    void (*forget)() = nullptr;
};

class WithTextLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        gfxtest::ensureGuiApplication();
        ASSERT_TRUE(library.isOpen());
        image.fill(Qt::white);
    }
    void TearDown() override { CMyGDIPlus::destroyInstance(); }

    int inkedPixels() const { return gfxtest::countOther(image, {0, 0, 200, 60}, white); }

    // The member is built for every test before SetUp, so every test starts with an empty record.
    RecordingLibrary library{GLYPHON_WHOLE};
    QImage image{200, 60, QImage::Format_RGB32};
};

} // namespace

// Yellow text is drawn by the library, whose drawFont draws nothing into the image, so no pixel is
// inked. Black text is written by the platform instead and leaves no drawFont line. The record
// shows the format already expanded, Center | SingleLine as flags 33, and yellow as 00ffff.
// deleteFont comes when `text` leaves the block, and Shutdown comes from destroyInstance.
TEST_F(WithTextLibrary, ColouredTextGoesThroughTheLibraryAndBlackTextDoesNot) {
    ASSERT_TRUE(CMyGDIPlus::createInstance(library.path));
    ASSERT_NE(CMyGDIPlus::instance(), nullptr);
    {
        Text text;
        ASSERT_TRUE(text.create(15, 5, 600, 0, "Arial", yellow));
        DrawSurface surface(image);
        EXPECT_TRUE(text.draw(surface, rgb(0, 102, 36), {1, 2, 150, 40},
                              Text::Center | Text::SingleLine, "%s  %s %d", "Marta", "Cards", 7));
        EXPECT_EQ(inkedPixels(), 0);

        text.setColor(rgb(0, 0, 0));
        EXPECT_TRUE(
            text.draw(surface, rgb(0, 102, 36), {1, 2, 150, 40}, Text::Left, "%s", "Marta"));
        EXPECT_GT(inkedPixels(), 0);
    }
    // The instance is destroyed here so Shutdown is in the record before it is read. TearDown then
    // calls destroyInstance a second time with no instance left.
    CMyGDIPlus::destroyInstance();
    EXPECT_EQ(library.calls(), "Startup\n"
                               "createFont Arial\n"
                               "drawFont 1 (1,2,150,40) flags 33 colour 00ffff Marta  Cards 7\n"
                               "deleteFont 1\n"
                               "Shutdown\n");
}

// For this font the library records createFont but gives back no font. Text then draws in yellow
// itself, and no drawFont reaches the library. Shutdown is missing from the record because
// TearDown runs after the check.
TEST_F(WithTextLibrary, AFontTheLibraryRefusesIsWrittenByThePlatform) {
    ASSERT_TRUE(CMyGDIPlus::createInstance(library.path));
    Text text;
    ASSERT_TRUE(text.create(15, 5, 600, 0, "Refused", yellow));
    EXPECT_EQ(text.libraryFont(), nullptr);
    DrawSurface surface(image);
    EXPECT_TRUE(text.draw(surface, rgb(0, 102, 36), {1, 2, 150, 40}, Text::Left, "%s", "Marta"));
    EXPECT_GT(gfxtest::countColour(image, {0, 0, 200, 60}, yellow), 0);
    EXPECT_EQ(library.calls(), "Startup\ncreateFont Refused\n");
}

TEST_F(WithTextLibrary, LongTextReachesTheLibraryCutToTheBuffer) {
    ASSERT_TRUE(CMyGDIPlus::createInstance(library.path));
    Text text;
    ASSERT_TRUE(text.create(15, 5, 600, 0, "Arial", yellow));
    // Clearing after create leaves only the draw in the record.
    library.clear();
    DrawSurface surface(image);
    const std::string name(600, 'n');
    // The 601 formatted characters, 600 n's and the '!', reach the library as the first 507 only.
    // Text::Left shows as flags 0.
    EXPECT_TRUE(text.draw(surface, 0, {0, 0, 10, 10}, Text::Left, "%s!", name.c_str()));
    EXPECT_EQ(library.calls(),
              "drawFont 1 (0,0,10,10) flags 0 colour 00ffff " + std::string(507, 'n') + "\n");
}

// Codes 51 and 2 stop the loader before the library is touched, so nothing is recorded. A build
// without drawFont still starts and shuts down but is not ready. A build without Startup records
// only Shutdown.
TEST(TextLibraryLoading, OnlyAWholeLibraryOnASupportedSystemIsUsed) {
    gfxtest::ensureGuiApplication();
    struct Case {
        const char* name;
        const char* path;
        int osCode;
        bool ready;
        const char* calls;
    };
    const Case cases[] = {
        {"whole", GLYPHON_WHOLE, 62, true, "Startup\nShutdown\n"},
        {"without drawFont", GLYPHON_NODRAW, 62, false, "Startup\nShutdown\n"},
        {"without Startup", GLYPHON_NOSTARTUP, 62, false, "Shutdown\n"},
        {"Windows 95", GLYPHON_WHOLE, 51, false, ""},
        {"Win32s", GLYPHON_WHOLE, 2, false, ""},
    };
    for (const Case& c : cases) {
        RecordingLibrary library(c.path);
        ASSERT_TRUE(library.isOpen()) << c.name;
        {
            // The loader lives only in this block, so its Shutdown is recorded before `calls` is
            // read.
            CMyGDIPlus loader(c.path, c.osCode);
            EXPECT_EQ(loader.ready, c.ready) << c.name;
            EXPECT_EQ(loader.drawFont != nullptr, c.ready) << c.name;
        }
        EXPECT_EQ(library.calls(), c.calls) << c.name;
    }
}

// A missing file and both incomplete builds make createInstance fail and leave no instance. Text
// still writes in yellow through the platform.
TEST(TextLibraryLoading, WithoutAUsableLibraryThereIsNoInstanceAndTextIsWrittenAnyway) {
    gfxtest::ensureGuiApplication();
    for (const char* path : {"/nonexistent/libGlyphon.so", GLYPHON_NODRAW, GLYPHON_NOSTARTUP}) {
        EXPECT_FALSE(CMyGDIPlus::createInstance(path)) << path;
        EXPECT_EQ(CMyGDIPlus::instance(), nullptr) << path;
    }
    Text text;
    ASSERT_TRUE(text.create(15, 5, 600, 0, "Arial", yellow));
    QImage image(200, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    DrawSurface surface(image);
    EXPECT_TRUE(text.draw(surface, 0, {0, 0, 200, 60}, Text::Left, "%s", "PLAYER"));
    EXPECT_GT(gfxtest::countColour(image, {0, 0, 200, 60}, yellow), 0);
}
