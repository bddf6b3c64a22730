#pragma once

class CommandRegistry;

// `wear PROP_ID` and `take-off PROP_ID`: what the prop menu does with a tapped item, on the
// current body.
void RegisterCharacterCommands(CommandRegistry& commands);
