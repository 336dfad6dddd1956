/*
 * Writes a debug line with the texture's name when it is destroyed.
 */
#include "engine/GTexture9.h"

#include "engine/GDebugLog.h"

GTexture9::~GTexture9()
{
    WriteDrawDebug("Deleting texture: " + name);
}
