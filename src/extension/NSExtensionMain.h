#pragma once

/**
 * The entry of the extension program: makes the application object (no display), the principal
 * class named in `ExtensionInfo` and the JSON-lines host over standard input and output, and runs
 * until the input ends. Returns 0 when every answer was written, non-zero otherwise.
 */
int NSExtensionMain(int argc, char *argv[]);
