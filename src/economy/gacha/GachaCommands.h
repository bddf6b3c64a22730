#pragma once

class CommandRegistry;

// `gacha open`: what the game screen's gacha button does, so that scripts can play the machine.
void RegisterGachaCommands(CommandRegistry& commands);
