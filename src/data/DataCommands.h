#pragma once

class CommandRegistry;

// `data user|unlocked|late|initial|library`: the loaded records.
void RegisterDataCommands(CommandRegistry& commands);
