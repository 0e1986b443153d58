#pragma once
// The start-up of the program (workspace/startup.cpp).
namespace MainModule {
// Refuses to run from the file-system root or on too old a system, ends a second instance,
// chooses portable mode, shows the splash window and loads the workspace.
void Main();
} // namespace MainModule
