/*
 * Holds the one process-wide set of flags, built on first use.
 */
#include "app/AppFlags.h"

AppFlags& GetAppFlags()
{
    static AppFlags flags;
    return flags;
}
