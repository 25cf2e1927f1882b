#pragma once

#include "theme/ThemeTypes.h"

/**
 * The fixed colour sets: one for the light appearance and one per dark background. Each is built
 * once, on first use, and lives for the rest of the run.
 */
namespace ColorPalettes {

const Colors &lightPalette();
const Colors &oledPalette();
const Colors &darkPalette();
const Colors &spacePalette();
const Colors &purplePalette();

/** The dark appearance's palette for @p background. */
const Colors &forDarkBackground(ThemeDarkBackground background);

/** The standard colours the palettes are made of. */
QColor standardWhite();
QColor standardBlack();
QColor standardBlue();

} // namespace ColorPalettes
