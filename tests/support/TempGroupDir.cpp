/*
 * Points the group directory variable at the temporary directory, then restores the earlier value,
 * treating empty as unset.
 */
#include "TempGroupDir.h"

TempGroupDir::TempGroupDir()
    : m_previous(qgetenv("CIRRANEL_GROUP_DIR"))
{
    qputenv("CIRRANEL_GROUP_DIR", m_dir.path().toUtf8());
}

TempGroupDir::~TempGroupDir()
{
    if (m_previous.isEmpty())
        qunsetenv("CIRRANEL_GROUP_DIR");
    else
        qputenv("CIRRANEL_GROUP_DIR", m_previous);
}
