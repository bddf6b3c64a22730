#pragma once

class CommandRegistry;

// `ad load-ok`, `ad load-fail MSG`, `ad earn`, `ad close`: the events of the scripted advertising
// SDK, for the newest advert; `ad` alone reports it. `coins`, `coins set N`, `coins fly N`: the
// balance, a new balance, and a coin flight that pays N when its last coin has left.
void RegisterEconomyCommands(CommandRegistry& commands);
