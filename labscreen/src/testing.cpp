#include "labscreen/testing.h"

#include <sstream>

#include "labscreen/crt.h"
#include "labscreen/graph.h"
#include "runtime.h"

namespace labscreen::testing {

void StartHeadless(std::string_view key_script) {
  auto& rt = detail::TheRuntime();
  if (rt.active) CloseGraph();
  rt.driver.reset();
  rt.test_keys = std::string(key_script);
  rt.test_mode = true;
  rt.captured.clear();
  rt.texts_traced = false;
  rt.key_provider = nullptr;
  detail::ResetConsole();  // a fresh run: nothing typed before, the generator as at start
  int driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
  if (GraphResult() != grOk) throw std::runtime_error("headless start failed");
}

void SetKeyProvider(std::function<std::string()> provider) {
  detail::TheRuntime().key_provider = std::move(provider);
}

const std::vector<std::string>& CapturedTrace() { return detail::TheRuntime().captured; }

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
    std::getline(in, t.text);
    out.push_back(t);
  }
  return out;
}

long long VirtualMs() { return ElapsedMs(); }

}  // namespace labscreen::testing
