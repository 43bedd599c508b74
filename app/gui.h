#pragma once

#include "app/cli.h"

namespace vemla {

// Starts the windowed program; returns the process exit code.
int runGui(int argc, char** argv, const CommandLine& cl);

// True when Qt has a platform to show windows on (a display, or a platform chosen
// with QT_QPA_PLATFORM such as offscreen).
bool haveDisplay();

} // namespace vemla
