// ecolevy: quarterly levies, taxes and penalties of a production enterprise.
#include <cstdio>
#include <exception>

#include "ecolevy/datafile.h"
#include "ecolevy/program.h"
#include "ecolevy/platform/graphics.h"
#include "ecolevy/platform/screen.h"
#include "ecolevy/platform/terminal.h"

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
