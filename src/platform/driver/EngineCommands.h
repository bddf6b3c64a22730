#pragma once

class CommandRegistry;

// The commands that read or set the engine alone: `clock`, `scene`, `find`, `find-component`,
// `roots`, `get`, `pictures`, `prefs`, `log`, and what the services recorded: `native`,
// `toasts` and `analytics`.
void RegisterEngineCommands(CommandRegistry& commands);
