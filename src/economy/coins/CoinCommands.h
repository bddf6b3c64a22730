#pragma once

class CommandRegistry;

// `coins`, `coins set N`, `coins fly N`: the balance, a new balance, and a coin flight that pays N
// when its last coin has left.
void RegisterCoinCommands(CommandRegistry& commands);
