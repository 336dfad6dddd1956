/*
 * Creates each SDL system cursor on first use, keeps it for later calls and sets it only when the
 * shape changes.
 */
#include "platform/SystemCursor.h"

#include <SDL.h>

#include <array>

namespace platform
{
void SetSystemCursor(SystemCursorShape shape)
{
    static std::array<SDL_Cursor*, 3> cursors{};
    static int current = -1;
    const int index = static_cast<int>(shape);
    if (index == current || SDL_WasInit(SDL_INIT_VIDEO) == 0)
    {
        return;
    }
    if (!cursors[static_cast<size_t>(index)])
    {
        // Indexed by SystemCursorShape, so the order must follow that enum.
        static constexpr SDL_SystemCursor kShapes[] = {
            SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_WAIT, SDL_SYSTEM_CURSOR_HAND};
        cursors[static_cast<size_t>(index)] = SDL_CreateSystemCursor(kShapes[index]);
    }
    // If creation failed, current stays as it was and the next call tries again.
    if (cursors[static_cast<size_t>(index)])
    {
        SDL_SetCursor(cursors[static_cast<size_t>(index)]);
        current = index;
    }
}
} // namespace platform
