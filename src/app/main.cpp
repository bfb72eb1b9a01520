// Lootforge Editor: starts the editor window.

#include "ui/Application.h"

int main(int argc, char** argv) { return lootforge::ui::runEditor(argc, argv); }
