#pragma once
// Start-up and shutdown of the editor.

namespace lootforge::ui {

// Runs the editor until its main window closes; the program's exit code.
int runEditor(int argc, char** argv);

}  // namespace lootforge::ui
