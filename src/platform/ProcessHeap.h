#pragma once

namespace platform
{
// Lets the main thread's heap use 2 MiB pages (where the system grants them on request),
// and keeps large blocks in that heap. Start-up touches some fifty megabytes of fresh
// memory on the main thread (textures, the shader compiler, the sound mixer); faulting it
// in 4 KiB pages was a large share of the way to the main menu. Call once, first thing in
// the process; harmless where the system or the allocator offers none of this.
void UseLargePagesForHeap();
} // namespace platform
