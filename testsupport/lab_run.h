/*
 * RunLab puts the standard input in a fresh temporary folder, starts the lab through the shell
 * with headless settings in its environment, and reads the trace and output back into a LabRun
 * before it removes the folder. Fields and Count then work on the stored lines alone.
 */
#pragma once
// Runs a built lab headless with a key script; gives its exit status, trace and output.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace labtest {

struct LabRun {
  int status = -1;
  std::vector<std::string> trace;
  std::string output;  // stdout and stderr

  // Trace lines of one kind ("text", "key", "console", "exit"), without kind and time.
  std::vector<std::string> Fields(const std::string& kind) const {
    std::vector<std::string> out;
    for (const auto& line : trace) {
      if (line.rfind(kind + '\t', 0) != 0) continue;
      // The search starts behind the first tab, so what is kept follows the second. With no second
      // tab, npos + 1 wraps to 0 and the whole line is kept.
      const auto second_tab = line.find('\t', kind.size() + 1);
      out.push_back(line.substr(second_tab + 1));
    }
    return out;
  }
  int Count(const std::string& kind, const std::string& fields) const {
    int n = 0;
    for (const auto& f : Fields(kind)) n += f == fields;
    return n;
  }
};

inline std::string ShellQuote(const std::string& s) {
  std::string out = "'";
  // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
  // quote and opens it again.
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// lab: "muxlab", "biplab" or "faultlab"; env: extra "NAME=value" settings.
inline LabRun RunLab(const std::string& lab, const std::string& keys,
                     const std::vector<std::string>& env = {}, const std::string& cwd = "",
                     const std::string& stdin_text = "") {
  const char* bin = std::getenv("LAB_BINARY_DIR");
#ifdef LAB_BINARY_DIR_DEFAULT
  if (!bin) bin = LAB_BINARY_DIR_DEFAULT;
#endif
  const std::string binary = std::string(bin ? bin : ".") + "/" + lab + "/" + lab;
  // mkdtemp writes the folder's name over the X characters, so this must be a writable array.
  char dir_template[] = "/tmp/labrunXXXXXX";
  const std::string dir = mkdtemp(dir_template);
  const std::string trace = dir + "/trace", out = dir + "/out", in = dir + "/in";
  std::ofstream(in) << stdin_text;
  std::string cmd = (cwd.empty() ? "" : "cd " + ShellQuote(cwd) + " && ") +
                    "env LABSCREEN_DRIVER=headless LABSCREEN_KEYS=" + ShellQuote(keys) +
                    " LABSCREEN_TRACE=" + ShellQuote(trace);
  for (const auto& e : env) cmd += " " + ShellQuote(e);
  cmd += " " + ShellQuote(binary) + " <" + ShellQuote(in) + " >" + ShellQuote(out) + " 2>&1";
  LabRun run;
  const int raw = std::system(cmd.c_str());
  // Without a normal exit there is no exit code to extract, and -1 stands for that.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream t(trace);
  for (std::string line; std::getline(t, line);) run.trace.push_back(line);
  std::stringstream o;
  o << std::ifstream(out).rdbuf();
  run.output = o.str();
  std::system(("rm -rf " + ShellQuote(dir)).c_str());
  return run;
}

}  // namespace labtest
