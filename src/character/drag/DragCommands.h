#pragma once

class CommandRegistry;

// `spawn DECORATION_ID` (as its menu item does, with its category's tab open) and
// `decorations clear`.
void RegisterDragCommands(CommandRegistry& commands);
