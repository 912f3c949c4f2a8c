#include "tools/cardgen/DeckStyle.h"

namespace cardgen {

namespace {

constexpr int idStepPerStyle = 55;

QColor rgb(unsigned value) {
    return QColor((value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff);
}

SuitInk ink(unsigned main, unsigned accent, unsigned line) {
    return SuitInk{rgb(main), rgb(accent), rgb(line)};
}

FigureInk figureInk(unsigned robe, unsigned robeAlt, unsigned trim, unsigned skin, unsigned hair,
                    unsigned line, unsigned horse) {
    return FigureInk{rgb(robe), rgb(robeAlt), rgb(trim), rgb(skin),
                     rgb(hair), rgb(line),    rgb(horse)};
}

// Bright card-room deck: white face, pure red and black, yellow-red-blue courts on a diagonal.
DeckStyle frenches() {
    return DeckStyle{
        .number = 0,
        .name = "Frenches",
        .size = QSize(71, 96),
        .family = SuitFamily::French,
        .figures = FigureLayout::DoubleHeaded,
        .paper = rgb(0xffffff),
        .edge = rgb(0x5c5c5c),
        .frame = rgb(0x22388a),
        .cornerRadius = 5.0,
        .letterIndex = true,
        .boxedCourts = true,
        .diagonalSplit = true,
        .suits = {ink(0xd41f26, 0xd41f26, 0x8a0c12), ink(0xd41f26, 0xd41f26, 0x8a0c12),
                  ink(0x1b1b1b, 0x1b1b1b, 0x000000), ink(0x1b1b1b, 0x1b1b1b, 0x000000)},
        .figure = figureInk(0xc8202a, 0x1f4fa8, 0xf2c230, 0xf7dcc2, 0xe8b52a, 0x151515, 0xffffff),
    };
}

// Island deck: cream face in a double red frame, vivid yellow, red, green and blue, straight
// swords and rough green cudgels, standing figures.
DeckStyle siciliane() {
    return DeckStyle{
        .number = 1,
        .name = "Siciliane",
        .size = QSize(58, 96),
        .coinFace = CoinFace::Star,
        .paper = rgb(0xfbf5e4),
        .edge = rgb(0x6b4a2a),
        .frame = rgb(0xb3261e),
        .cornerRadius = 4.0,
        .frameLines = 2,
        .frameInset = 2.0,
        .knottyBatons = true,
        .serifIndex = true,
        .archedNiche = true,
        .suits = {ink(0xf0b71c, 0x2f8a3a, 0x5a3510), ink(0xe9b020, 0x1f5fae, 0x4a3010),
                  ink(0xa9cde6, 0xc7261c, 0x1e2e50), ink(0x9a6a34, 0x2f8a3a, 0x3a2410)},
        .figure = figureInk(0xc7261c, 0x2160b0, 0xf0c020, 0xf5d6b5, 0x6b3a1a, 0x2a1a10, 0xf4efe4),
    };
}

// Emilian deck: white face, one blue frame line, curved sabres and banded staffs, double-headed
// figures in red, blue and yellow.
DeckStyle piacentine() {
    return DeckStyle{
        .number = 2,
        .name = "Piacentine",
        .size = QSize(62, 112),
        .figures = FigureLayout::DoubleHeaded,
        .coinFace = CoinFace::Rosette,
        .paper = rgb(0xffffff),
        .edge = rgb(0x333333),
        .frame = rgb(0x1f3f8f),
        .cornerRadius = 4.0,
        .frameLines = 1,
        .frameInset = 3.0,
        .bladeBend = 0.16,
        .suits = {ink(0xf3c21a, 0xd22c2c, 0x3a2a10), ink(0xf3c21a, 0xd22c2c, 0x3a2a10),
                  ink(0x6d96d9, 0xf3c21a, 0x142a5c), ink(0xc8892e, 0x1f4fa0, 0x3a2510)},
        .figure = figureInk(0xd22c2c, 0x1f4fa0, 0xf3c21a, 0xf8dcc4, 0x3a2a1a, 0x101830, 0xb07a4a),
    };
}

// Milanese deck: ivory face, gold-brown double frame, deep crimson and black French suits,
// double-headed figures in red, green and gold.
DeckStyle lombarde() {
    return DeckStyle{
        .number = 3,
        .name = "Lombarde",
        .size = QSize(62, 112),
        .family = SuitFamily::French,
        .figures = FigureLayout::DoubleHeaded,
        .paper = rgb(0xfffaf0),
        .edge = rgb(0x4a3a2a),
        .frame = rgb(0x9a7a3a),
        .cornerRadius = 5.0,
        .frameLines = 2,
        .frameInset = 2.0,
        .serifIndex = true,
        .brocade = true,
        .suits = {ink(0xb0182a, 0xb0182a, 0x6a0a18), ink(0xb0182a, 0xb0182a, 0x6a0a18),
                  ink(0x202020, 0x202020, 0x000000), ink(0x202020, 0x202020, 0x000000)},
        .figure = figureInk(0xb0182a, 0x2f6b3a, 0xe0b030, 0xf4d8bc, 0x8a5a2a, 0x1a1a1a, 0xffffff),
    };
}

// Neapolitan deck: frameless warm white face, big bright pips, green cudgels with red stubs,
// slightly bowed swords and standing figures.
DeckStyle napoletane() {
    return DeckStyle{
        .number = 4,
        .name = "Napoletane",
        .size = QSize(70, 112),
        .coinFace = CoinFace::Sun,
        .paper = rgb(0xfffdf6),
        .edge = rgb(0x555555),
        .frame = rgb(0x555555),
        .cornerRadius = 5.0,
        .bladeBend = 0.07,
        .knottyBatons = true,
        .suits = {ink(0xf6c200, 0xe0301e, 0x7a3a00), ink(0xf6c200, 0xe0301e, 0x7a3a00),
                  ink(0x58aee0, 0xf6c200, 0x1a3050), ink(0x4caf3c, 0xe0301e, 0x1f4a10)},
        .figure = figureInk(0xe0301e, 0x2f7fd0, 0xf6c200, 0xf9dcc0, 0x5a3a1a, 0x2a1a10, 0xffffff),
    };
}

// Bergamo deck: tall warm face in a double brown frame, muted ochre, brick, slate and olive,
// curved blades nested like brackets, standing figures.
DeckStyle bergamasche() {
    return DeckStyle{
        .number = 5,
        .name = "Bergamasche",
        .size = QSize(66, 133),
        .longPips = LongPipLayout::NestedArcs,
        .coinFace = CoinFace::Dots,
        .paper = rgb(0xf7efdc),
        .edge = rgb(0x4a3520),
        .frame = rgb(0x4a3520),
        .cornerRadius = 4.0,
        .frameLines = 2,
        .frameInset = 2.0,
        .bladeBend = 0.22,
        .serifIndex = true,
        .brocade = true,
        .suits = {ink(0xd9a441, 0xa8432a, 0x4a2a10), ink(0xd9a441, 0x3d5a80, 0x4a2a10),
                  ink(0x8fa3b8, 0xa8432a, 0x2a2a30), ink(0x6f8a3a, 0xa8432a, 0x33401a)},
        .figure = figureInk(0xa8432a, 0x3d5a80, 0xd9a441, 0xf0d2b0, 0x4a3020, 0x2a1a10, 0xc9a878),
    };
}

} // namespace

const std::array<DeckStyle, 6>& deckStyles() {
    static const std::array<DeckStyle, 6> styles{frenches(), siciliane(),  piacentine(),
                                                 lombarde(), napoletane(), bergamasche()};
    return styles;
}

int cardResourceId(int style, int suit, int value) {
    return idStepPerStyle * style + 1 + 10 * suit + value;
}

const char* indexText(const DeckStyle& style, int value) {
    static const char* const letters[10] = {"A", "2", "3", "4", "5", "6", "7", "J", "Q", "K"};
    static const char* const numbers[10] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    return style.letterIndex ? letters[value] : numbers[value];
}

} // namespace cardgen
