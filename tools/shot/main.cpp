// brivola-shot: paints a table state to a PNG without a window.
#include "gfx/OffscreenWindow.h"
#include "tools/shot/ShotOptions.h"
#include "tools/shot/TableShot.h"

#include <cstdio>

int main(int argc, char** argv) {
    shot::ShotOptions options;
    std::string error;
    if (!shot::parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "brivola-shot: %s\n%s", error.c_str(), shot::usageText);
        return 2;
    }
    if (options.help) {
        std::fputs(shot::usageText, stdout);
        return 0;
    }
    // No screen is needed: fonts and painting work on the off-screen platform.
    OffscreenWindow::ensureApplication();
    if (!shot::useLanguage(options.language)) {
        std::fprintf(stderr, "brivola-shot: no language file found; labels stay empty\n");
    }
    const QImage picture = shot::paintShot(options, error);
    if (picture.isNull()) {
        std::fprintf(stderr, "brivola-shot: %s\n", error.c_str());
        return 1;
    }
    if (!picture.save(QString::fromStdString(options.out), "PNG")) {
        std::fprintf(stderr, "brivola-shot: cannot write %s\n", options.out.c_str());
        return 1;
    }
    return 0;
}
