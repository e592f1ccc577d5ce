/*
 * Runs the library in the test's own process on a headless driver and records its trace.
 * StartHeadless feeds the driver the parsed key script, with MoreKeys as the source of further
 * keys, and points the trace sink at the one static TestRun, which the accessors read back. A key
 * provider must be set after StartHeadless, since each start replaces that whole record.
 */
#include "labscreen/testing.h"

#include <sstream>
#include <stdexcept>

#include "labscreen/crt.h"
#include "labscreen/graph.h"
#include "labscreen/keyscript.h"
#include "runtime.h"

namespace labscreen::testing {

namespace {

struct TestRun {
  std::vector<std::string> trace;
  std::function<std::string()> key_provider;
};

TestRun& TheTestRun() {
  static TestRun run;
  return run;
}

std::vector<int> ParseOrThrow(std::string_view script) {
  std::vector<int> codes;
  std::string error;
  if (!ParseKeyScript(script, codes, error)) throw std::invalid_argument(error);
  return codes;
}

// More keys from the test's provider once the script is used up; none left: the test's
// run ends by an exception, not by ending the process.
std::vector<int> MoreKeys() {
  auto& provider = TheTestRun().key_provider;
  std::vector<int> more;
  if (provider) more = ParseOrThrow(provider());
  // Also reached when a provider is set but its script yields no codes.
  if (more.empty()) throw ScriptExhausted();
  return more;
}

}  // namespace

void StartHeadless(std::string_view key_script) {
  auto& rt = detail::TheRuntime();
  // Parsed before anything is torn down: a bad script throws and leaves the previous run and its
  // trace as they were.
  std::vector<int> keys = ParseOrThrow(key_script);
  if (rt.active) CloseGraph();
  rt.driver.reset();
  TheTestRun() = TestRun{};
  detail::SetTraceSink([](const std::string& line) { TheTestRun().trace.push_back(line); });
  rt.texts_traced = false;
  detail::ResetConsole();  // a fresh run: nothing typed before, the generator as at start
  if (!detail::StartGraphicsOn(detail::MakeHeadlessDriver(std::move(keys), MoreKeys)))
    throw std::runtime_error("headless start failed");
}

void SetKeyProvider(std::function<std::string()> provider) {
  TheTestRun().key_provider = std::move(provider);
}

const std::vector<std::string>& CapturedTrace() { return TheTestRun().trace; }

std::vector<TextCall> CapturedTexts() {
  std::vector<TextCall> out;
  for (const auto& line : CapturedTrace()) {
    if (line.rfind("text\t", 0) != 0) continue;
    std::istringstream in(line.substr(5));
    TextCall t{};
    std::string field;
    std::getline(in, field, '\t');
    t.ms = std::stoll(field);
    int* ints[] = {&t.x, &t.y, &t.colour, &t.font, &t.dir, &t.mag};
    for (int* p : ints) {
      std::getline(in, field, '\t');
      *p = std::stoi(field);
    }
    // The text is the last field and is read to the end of the line, so tabs inside it survive.
    std::getline(in, t.text);
    out.push_back(t);
  }
  return out;
}

long long VirtualMs() { return ElapsedMs(); }

}  // namespace labscreen::testing
