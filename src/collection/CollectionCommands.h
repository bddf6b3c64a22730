#pragma once

class CommandRegistry;

// `collection open|add-ten` (the collection menu; add-ten is the operation no control calls),
// `spawn DECORATION_ID` and `decorations clear`.
void RegisterCollectionCommands(CommandRegistry& commands);
