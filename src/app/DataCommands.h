#pragma once

class Driver;

// `data user|unlocked|late|initial|library`, `native` and `toasts`.
void RegisterDataCommands(Driver& driver);
