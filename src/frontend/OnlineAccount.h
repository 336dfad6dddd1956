#pragma once

// Whether the player has stored an online user name. The online screens come later in the
// build; until they keep a name, none is stored and the screens that need one stay shut.
bool IsOnlineUserNameStored();
