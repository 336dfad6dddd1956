/*
 * Passes the install folder to the platform registry writer and returns its result.
 */
#include "engine/RegistryFunctions.h"

#include "platform/RegistryFile.h"

bool WriteInstallPathToRegistry(const std::string& installFolder)
{
    return platform::WriteRegistryString("software\\Dravolk Games", "vltinstallpath",
                                         installFolder);
}
