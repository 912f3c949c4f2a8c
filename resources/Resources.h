#pragma once

namespace brivola {

// Registers the pictures drawn at build time so that they load by resource path:
// ":/cards/<id>.png" (id as numbered by the deck styles), ":/cards/<id>@2x.png" at twice the
// size, ":/icons/107.png" and ":/icons/108.png" (large and small window icon, each also as
// @2x) and ":/icons/brivola.png" (desktop icon). Safe to call more than once; true once the
// pictures are available.
bool initResources();

} // namespace brivola
