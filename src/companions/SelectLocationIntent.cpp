/*
 * Hands the parent to `Intent`; the chosen place starts out absent.
 */
#include "companions/SelectLocationIntent.h"

SelectLocationIntent::SelectLocationIntent(QObject *parent)
    : Intent(parent)
{
}

SelectLocationIntent::~SelectLocationIntent() = default;
