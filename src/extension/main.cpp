/*
 * Starts the program by handing the process arguments to NSExtensionMain.
 */
#include "NSExtensionMain.h"

int main(int argc, char *argv[])
{
    return NSExtensionMain(argc, argv);
}
