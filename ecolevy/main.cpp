// ecolevy: quarterly levies, taxes and penalties of a production enterprise.
#include <cstdio>
#include <exception>

#include "ecolevy/datafile.h"
#include "ecolevy/program.h"
#include "ecolevy/platform/graphics.h"
#include "ecolevy/platform/screen.h"
#include "ecolevy/platform/terminal.h"

#if defined(__SANITIZE_ADDRESS__)
// SDL's video start reaches for the desktop bus, whose library keeps a buffer
// when no session bus is there; it is not ours, and a checked build must not
// end with a leak report for it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

int main() {
  using namespace ecolevy;
  TextScreen screen;
  try {
    Terminal terminal(screen);
    AutoGraphics graphics(terminal);
    Program program(screen, terminal);
    program.SetGraphics(&graphics);
    int code = program.RunProgram();
    Terminal::Restore();
    return code;
  } catch (const TerminalError& e) {
    Terminal::Restore();
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  } catch (const FileError& e) {
    Terminal::Restore();
    std::fprintf(stderr, "%s\n", e.what());
    return e.Code;
  } catch (const std::exception& e) {
    Terminal::Restore();
    std::fprintf(stderr, "ecolevy: %s\n", e.what());
    return 1;
  }
}
