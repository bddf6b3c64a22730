#pragma once

class CommandRegistry;

// `ad load-ok`, `ad load-fail MSG`, `ad earn`, `ad close`: the events of the scripted advertising
// SDK, for the newest advert; `ad` alone reports it.
void RegisterAdCommands(CommandRegistry& commands);
