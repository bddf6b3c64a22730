#pragma once

class CommandRegistry;

// `collection open|add-ten`: the collection menu; add-ten is the operation no control calls.
void RegisterCollectionCommands(CommandRegistry& commands);
