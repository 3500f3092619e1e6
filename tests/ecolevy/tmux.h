// Runs the real program in a tmux server of its own and reads its screen.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ecolevy/platform/codepage.h"

namespace ecolevy::testing {

inline bool HaveTmux() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

inline std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class TmuxSession {
 public:
  // Starts program in dir in a detached window of the given size; environment
  // holds further NAME=value words for it (a DISPLAY, a TERM).
  TmuxSession(const std::filesystem::path& dir, const std::string& program, int columns = 80, int lines = 25,
              const std::string& environment = "")
      : dir_(dir) {
    static int serial = 0;
    socket_ = "ecolevy-test-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
    std::ofstream(dir / "tmux.conf") << "set -g status off\n"
                                     << "set -g default-terminal screen\nset -g history-limit 100\n";
    // No display unless one is given, so the charts go to the terminal; a
    // UTF-8 locale for the program and for the capture.
    // The shell keeps the pane, and what it shows, after the program ends.
    status_ = dir / "exit-status";
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY LANG=C.UTF-8 LC_ALL= " + environment + " " + Quote(program) + "; echo $? > " +
                      Quote(status_.string() + ".tmp") + "; stty -a > " + Quote((dir / "stty-after").string()) +
                      "; mv " + Quote(status_.string() + ".tmp") + " " + Quote(status_.string()) + "; exec sleep 600";
    Tmux("-f " + Quote((dir / "tmux.conf").string()) + " new-session -d -s e -x " + std::to_string(columns) +
         " -y " + std::to_string(lines) + " -c " + Quote(dir.string()) + " " + Quote(cmd));
  }
  ~TmuxSession() {
    std::string socket = Output("display-message -p '#{socket_path}'");
    Tmux("kill-server");
    while (!socket.empty() && socket.back() == '\n') socket.pop_back();
    if (!socket.empty()) std::filesystem::remove(socket);
  }

  // tmux send-keys with key names (Enter, Down, F4, Escape...).
  void Keys(const std::string& names) { Tmux("send-keys -t e " + names); }
  // The window made of another size, as a user drags the terminal's edge.
  void Resize(int columns, int lines) {
    Tmux("resize-window -t e -x " + std::to_string(columns) + " -y " + std::to_string(lines));
  }
  // Keys given as hexadecimal codes, for those tmux reads as its own syntax.
  void Hex(const std::string& codes) { Tmux("send-keys -t e -H " + codes); }
  // Text typed literally, then Enter.
  void Line(const std::string& utf8) {
    Tmux("send-keys -t e -l " + Quote(utf8));
    Keys("Enter");
  }

  // The screen as lines of UTF-8 characters, padded to full width.
  std::vector<std::u32string> Capture() {
    std::string out = Output("capture-pane -p -t e");
    std::vector<std::u32string> lines;
    std::u32string line;
    std::size_t i = 0;
    while (i < out.size()) {
      auto b = static_cast<unsigned char>(out[i]);
      if (b == '\n') {
        lines.push_back(line);
        line.clear();
        ++i;
        continue;
      }
      int len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
      char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
      for (int k = 1; k < len && i + k < out.size(); ++k) c = (c << 6) | (out[i + k] & 0x3F);
      line += c;
      i += len;
    }
    if (!line.empty()) lines.push_back(line);
    for (auto& l : lines) l.resize(200, U' ');
    lines.resize(60, std::u32string(200, U' '));
    return lines;
  }

  // Which cells of the screen show in reverse video, row by row (1-based
  // positions at [row - 1][col - 1]), read from the pane's attributes.
  std::vector<std::vector<bool>> ReverseCells() {
    std::string out = Output("capture-pane -e -p -t e");
    std::vector<std::vector<bool>> rows(1);
    bool reverse = false;
    for (std::size_t i = 0; i < out.size();) {
      auto b = static_cast<unsigned char>(out[i]);
      if (b == '\n') {
        rows.emplace_back();
        ++i;
      } else if (b == 0x1B && i + 1 < out.size() && out[i + 1] == '[') {
        std::size_t end = out.find_first_of("ABCDEFGHJKSTfmsu", i + 2);
        if (end == std::string::npos) break;
        if (out[end] == 'm') {
          std::string params = out.substr(i + 2, end - i - 2);
          if (params.empty()) reverse = false;
          for (std::size_t p = 0; p < params.size();) {
            std::size_t q = params.find(';', p);
            int v = std::atoi(params.substr(p, q == std::string::npos ? std::string::npos : q - p).c_str());
            if (v == 0 || v == 27) reverse = false;
            if (v == 7) reverse = true;
            if (q == std::string::npos) break;
            p = q + 1;
          }
        }
        i = end + 1;
      } else {
        rows.back().push_back(reverse);
        i += b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
      }
    }
    for (auto& r : rows) r.resize(200, false);
    rows.resize(60, std::vector<bool>(200, false));
    return rows;
  }

  // All the pane has shown, scrolled-off lines included, wrapped lines joined.
  std::string History() { return Output("capture-pane -p -J -S - -t e"); }

  // The text at a screen position (1-based) of the last capture, as UTF-8.
  static std::string At(const std::vector<std::u32string>& screen, int row, int col, std::size_t length) {
    std::string s;
    for (char32_t c : screen[row - 1].substr(col - 1, length)) AppendUtf8(s, c);
    return s;
  }

  // Waits until text shows at row and column; false after a generous while.
  bool WaitFor(int row, int col, const std::string& text) {
    std::u32string want;
    for (char c : Utf8ToCodePage(text)) want += CodePageToUnicode(static_cast<std::uint8_t>(c));
    for (int tries = 0; tries < 400; ++tries) {
      last_ = Capture();
      if (last_[row - 1].substr(col - 1, want.size()) == want) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
  }

  const std::vector<std::u32string>& Last() const { return last_; }

  // The screen now, for failure messages.
  std::string Now() {
    last_ = Capture();
    return Dump();
  }

  std::string Dump() const {
    std::string s;
    for (int r = 0; r < 25; ++r) {
      for (char32_t c : last_[r].substr(0, 80)) AppendUtf8(s, c);
      s += '\n';
    }
    return s;
  }

  // The program's process: the child of the pane's shell.
  pid_t ProgramPid() {
    std::string shell = Output("display-message -p -t e '#{pane_pid}'");
    std::ifstream in("/proc/" + std::to_string(std::atoi(shell.c_str())) + "/task/" +
                     std::to_string(std::atoi(shell.c_str())) + "/children");
    int pid = 0;
    in >> pid;
    return pid;
  }

  // Whether the pane shows its alternate screen.
  bool AlternateScreen() { return Output("display-message -p -t e '#{alternate_on}'").rfind('1', 0) == 0; }

  // Waits for the program to end; its exit status, or -1 while it runs.
  int ExitStatus() {
    for (int tries = 0; tries < 400; ++tries) {
      std::ifstream in(status_);
      int code = -1;
      if (in >> code) return code;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return -1;
  }

 private:
  std::string Base() const { return "LANG=C.UTF-8 tmux -u -L " + socket_ + " "; }
  void Tmux(const std::string& args) { (void)Output(args); }
  std::string Output(const std::string& args) {
    std::string cmd = Base() + args + " 2>/dev/null";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
      char buf[4096];
      std::size_t n;
      while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
      pclose(p);
    }
    return out;
  }

  std::filesystem::path dir_;
  std::filesystem::path status_;
  std::string socket_;
  std::vector<std::u32string> last_;
};

}  // namespace ecolevy::testing
