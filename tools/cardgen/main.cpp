// brivola-cardgen: draws the card pictures of the six deck styles and the program icons.
//
//   brivola-cardgen OUTDIR                 pictures, icons and resources.qrc below OUTDIR
//   brivola-cardgen --sheet FILE           one contact sheet per style: FILE-0.png .. FILE-5.png
//   brivola-cardgen --sheet FILE --style S the contact sheet of style S into FILE
//   --scale K                              contact sheets drawn K times larger (1..4)
//   brivola-cardgen --icons DIR            the desktop icons, DIR/<n>x<n>/apps/brivola.png
//                                          and DIR/scalable/apps/brivola.svg
// OUTDIR, --sheet and --icons may be given together.

#include "tools/cardgen/Artwork.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

struct Options {
    QString outDir;
    QString sheet;
    QString icons;
    std::optional<int> style;
    int scale = 1;
};

bool parseNumber(const char* text, int low, int high, int& value) {
    bool ok = false;
    value = QString(text).toInt(&ok);
    return ok && value >= low && value <= high;
}

std::optional<Options> parseOptions(int argc, char** argv) {
    QStringList args;
    for (int k = 0; k < argc; ++k) {
        args << QString::fromLocal8Bit(argv[k]);
    }
    Options options;
    for (int k = 1; k < args.size(); ++k) {
        const QString& arg = args[k];
        const bool hasValue = k + 1 < args.size();
        int number = 0;
        if (arg == "--sheet" && hasValue) {
            options.sheet = args[++k];
        } else if (arg == "--icons" && hasValue) {
            options.icons = args[++k];
        } else if (arg == "--style" && hasValue &&
                   parseNumber(args[++k].toUtf8().constData(), 0, 5, number)) {
            options.style = number;
        } else if (arg == "--scale" && hasValue &&
                   parseNumber(args[++k].toUtf8().constData(), 1, 4, number)) {
            options.scale = number;
        } else if (!arg.startsWith("--") && options.outDir.isEmpty()) {
            options.outDir = arg;
        } else {
            return std::nullopt;
        }
    }
    if (options.outDir.isEmpty() && options.sheet.isEmpty() && options.icons.isEmpty()) {
        return std::nullopt;
    }
    return options;
}

QString sheetPath(const QString& file, int style) {
    const QFileInfo info(file);
    const QString suffix = info.suffix().isEmpty() ? "png" : info.suffix();
    return info.dir().filePath(info.completeBaseName() + "-" + QString::number(style) + "." +
                               suffix);
}

bool writeSheets(const Options& options) {
    for (const cardgen::DeckStyle& style : cardgen::deckStyles()) {
        if (options.style && *options.style != style.number) {
            continue;
        }
        const QString path = options.style ? options.sheet : sheetPath(options.sheet, style.number);
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) ||
            !cardgen::drawContactSheet(style, options.scale).save(path, "PNG")) {
            std::fprintf(stderr, "brivola-cardgen: cannot write %s\n", qPrintable(path));
            return false;
        }
    }
    return true;
}

// Start-up of the off-screen platform complains about a missing runtime folder that nothing
// here uses; everything else Qt reports goes to standard error as usual.
void reportQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith("QStandardPaths:")) {
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

} // namespace

int main(int argc, char** argv) {
    // Our own options are read before Qt sees the command line, which would take --style for
    // its widget style.
    const std::optional<Options> options = parseOptions(argc, argv);
    // Text is drawn through the font system, which needs a GUI application; no window is ever
    // shown, so the off-screen platform serves everywhere, also without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(reportQtMessage);
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: brivola-cardgen [OUTDIR] [--sheet FILE [--style S]] "
                             "[--scale 1..4] [--icons DIR]\n");
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    if (!options->outDir.isEmpty()) {
        const std::vector<cardgen::Picture> pictures = cardgen::drawAllPictures();
        QString error;
        if (!cardgen::writePictures(pictures, options->outDir, error)) {
            std::fprintf(stderr, "brivola-cardgen: %s\n", qPrintable(error));
            return 1;
        }
        std::printf("brivola-cardgen: %zu pictures in %lld ms\n", pictures.size(),
                    static_cast<long long>(timer.elapsed()));
    }
    if (!options->sheet.isEmpty() && !writeSheets(*options)) {
        return 1;
    }
    QString error;
    if (!options->icons.isEmpty() && !cardgen::writeDesktopIcons(options->icons, error)) {
        std::fprintf(stderr, "brivola-cardgen: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
