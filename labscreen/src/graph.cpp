// The classic graphics calls over the current surface, and the graphics start.
#include "labscreen/graph.h"

#include <cstdlib>
#include <string>

#include "key_input.h"
#include "labscreen/catalogue.h"
#include "labscreen/crt.h"
#include "runtime.h"
#ifdef __EMSCRIPTEN__
#include "web_driver.h"
#endif

namespace labscreen {

namespace detail {

// Built on the first call and never deleted, so code that still runs while the program exits can
// use it.
Runtime& TheRuntime() {
  static Runtime* runtime = new Runtime;  // lives to the very end of the program
  return *runtime;
}

// Drawing calls only change the surface. Delay, ReadKey, KeyPressed and CloseGraph come here
// before they wait or end, so everything drawn since the last call reaches the display as one
// frame, and an unchanged screen costs nothing.
void PresentIfChanged() {
  Runtime& rt = TheRuntime();
  if (rt.active && rt.screen.dirty()) {
    rt.screen.set_dirty(false);
    rt.driver->Present(rt.screen.pixels());
    // The text layer counts its own changes, so a frame in which only pixels changed does not send
    // the texts again.
    if (rt.driver->ShowsTexts() && rt.screen.text_layer().generation() != rt.texts_shown) {
      rt.texts_shown = rt.screen.text_layer().generation();
      const auto texts = InReadingOrder(rt.screen.text_layer());
      rt.driver->ShowTexts(texts, PageText(texts));
    }
    // OpenGraphics leaves this flag alone, so closing and reopening graphics adds no second frame
    // line to the trace.
    if (!rt.shown_first_frame) {
      rt.shown_first_frame = true;
      TraceLine("frame", "1");
    }
  }
}

// Asks for a driver rather than for active graphics, because CloseGraph keeps the driver object.
void CopyPageText() {
  Runtime& rt = TheRuntime();
  if (!rt.driver) return;
  const std::string text = PageText(InReadingOrder(rt.screen.text_layer()));
  rt.driver->CopyText(text);
  TraceLine("copy", TraceEscape(text));
}

}  // namespace detail

using detail::TheRuntime;
using namespace labscreen::literals;

namespace {

constexpr int grInvalidDriver = -4;

// On success code and error stay as the caller set them. On failure the result is null and both
// say why. An unset and an empty LABSCREEN_DRIVER count alike.
std::unique_ptr<detail::Driver> ChooseDriver(int& code, std::string& error) {
  const char* env = std::getenv("LABSCREEN_DRIVER");
  std::string name = env && *env ? env : "";
#ifdef __EMSCRIPTEN__
  if (name.empty() || name == "web") return detail::MakeWebDriver();
#endif
  // The driver made here only answers whether SDL2 was built in and is destroyed at once; the one
  // handed out is made below.
  if (name.empty()) name = detail::MakeSdlDriver() ? "sdl" : "headless";
  if (name == "headless") return detail::MakeHeadlessDriver();
  if (name == "sdl") {
    if (auto d = detail::MakeSdlDriver()) return d;
    code = grInvalidDriver;
    error = std::string(TextPiece("программа собрана без поддержки окна (SDL2)"_cp866));
    return nullptr;
  }
  code = grInvalidDriver;
  error = std::string(TextPiece("неизвестный LABSCREEN_DRIVER "_cp866)) + name + " (sdl, headless)";
  return nullptr;
}

}  // namespace

// The title is copied, but of the icon only the pointer is kept, so its bytes must outlive every
// use of them. Without an icon the size is forced to 0.
void SetWindowIdentity(std::string_view title_utf8, const unsigned char* icon_png,
                       std::size_t icon_size) {
  auto& rt = TheRuntime();
  rt.window_title = std::string(title_utf8);
  rt.icon_png = icon_png;
  rt.icon_size = icon_png ? icon_size : 0;
}

Surface& CurrentSurface() { return *TheRuntime().current; }

// The surface stays the caller's: it must live as long as it is current. Passing nullptr goes back
// to the screen.
void SetCurrentSurface(Surface* surface) {
  TheRuntime().current = surface ? surface : &TheRuntime().screen;
}

namespace {

// Graphics on this display; when there is none or it does not open, a failed start with code.
int OpenGraphics(std::unique_ptr<detail::Driver> d, int code, std::string error) {
  auto& rt = TheRuntime();
  // With graphics already active the open display is kept and only the screen and the drawing
  // state below start afresh.
  if (!rt.active) {
    detail::OpenTrace();
    // Comes before Open, so that a key reported while the display opens is not thrown away.
    detail::ResetKeyInput();
    if (d && !d->Open(error)) {
      // A display that cannot go on at all ends the run; one that is not there fails the start.
      if (d->ending() != detail::DriverEnd::kNone) detail::EndRunAsReported(*d);
      // Dropping the driver sends a failed Open down the same path as having no driver: active
      // stays false, and the code and reason are kept for GraphResult and GraphErrorMsg.
      d.reset();
    }
    if (!d) {
      rt.graph_result = code;
      rt.driver_error = error;
      return code;
    }
    rt.driver = std::move(d);
    rt.active = true;
  }
  rt.screen.Reset();
  // A number the generation count does not reach in practice, so the next frame sends its texts
  // whatever the count is after the reset.
  rt.texts_shown = ~std::uint64_t{0};
  rt.current = &rt.screen;
  // A negative value means no previous deadline, so the first Delay counts from the present
  // moment.
  rt.last_deadline = -1;
  rt.graph_result = grOk;
  GotoXY(1, 1);
  TextColor(LightGray);
  return grOk;
}

}  // namespace

bool detail::StartGraphicsOn(std::unique_ptr<Driver> driver) {
  return OpenGraphics(std::move(driver), grNotDetected, "") == grOk;
}

void InitGraph(int& driver, int& mode, std::string_view /*path*/) {
  // This code stands when a driver was chosen but did not open; ChooseDriver replaces it when the
  // choice itself fails.
  int code = grNotDetected;
  std::string error;
  std::unique_ptr<detail::Driver> d;
  if (!TheRuntime().active) d = ChooseDriver(code, error);
  if (const int result = OpenGraphics(std::move(d), code, error); result != grOk) {
    // A failed start puts the error code into driver and leaves mode as it was.
    driver = result;
    return;
  }
  driver = 9;  // VGA
  mode = 2;    // 640x480, 16 colours
}

// Reading the result clears it. After a start with an unknown LABSCREEN_DRIVER the first call
// gives -4 and the next gives grOk, so a caller that needs the code twice must store it.
int GraphResult() {
  auto& rt = TheRuntime();
  const int r = rt.graph_result;
  rt.graph_result = grOk;
  return r;
}

// The reason comes from driver_error, which GraphResult does not clear, so the message is still
// complete after the code was read.
std::string GraphErrorMsg(int code) {
  switch (code) {
    case grOk:
      return std::string(TextPiece("нет ошибки"_cp866));
    case grNotDetected:
      return std::string(TextPiece("графический режим недоступен: "_cp866)) +
             TheRuntime().driver_error;
    case -4:
      return std::string(TextPiece("неверный графический драйвер: "_cp866)) +
             TheRuntime().driver_error;
    default:
      return std::string(TextPiece("ошибка графики ("_cp866)) + std::to_string(code) + ")";
  }
}

void CloseGraph() {
  auto& rt = TheRuntime();
  if (!rt.active) return;
  // Must come before active is cleared, since PresentIfChanged does nothing on inactive graphics
  // and the last drawing would not be shown.
  detail::PresentIfChanged();
  rt.active = false;
  // The driver is closed but not destroyed: ElapsedMs and NotifyHost test the pointer, not active,
  // and go on using it.
  rt.driver->Close();
}

bool GraphicsActive() { return TheRuntime().active; }

int GetMaxX() { return kScreenWidth - 1; }
int GetMaxY() { return kScreenHeight - 1; }
void ClearDevice() { CurrentSurface().Clear(); }

// Keeps the low four bits, so 17 becomes 1 and -1 becomes 15.
void SetColor(int colour) { CurrentSurface().state().colour = colour & 15; }
int GetColor() { return CurrentSurface().state().colour; }

void SetFillStyle(int pattern, int colour) {
  auto& s = CurrentSurface().state();
  s.fill_pattern = pattern;
  s.fill_colour = colour & 15;
}

void SetLineStyle(int style, unsigned pattern, int thickness) {
  auto& s = CurrentSurface().state();
  s.line_style = style;
  s.line_pattern = pattern & 0xFFFF;
  // Any thickness other than ThickWidth counts as NormWidth.
  s.line_thickness = thickness == ThickWidth ? ThickWidth : NormWidth;
}

void SetTextStyle(int font, int direction, int magnification) {
  auto& s = CurrentSurface().state();
  s.font = font;
  s.text_dir = direction == VertDir ? VertDir : HorizDir;
  // A negative magnification becomes 1, but 0 is stored as it is; TextWidth and TextHeight then
  // measure it as 1.
  s.text_mag = magnification < 0 ? 1 : magnification;
}

void PutPixel(int x, int y, int colour) { CurrentSurface().PutPixel(x, y, colour); }
int GetPixel(int x, int y) { return CurrentSurface().GetPixel(x, y); }
void Bar(int x1, int y1, int x2, int y2) { CurrentSurface().Bar(x1, y1, x2, y2); }
void Line(int x1, int y1, int x2, int y2) { CurrentSurface().Line(x1, y1, x2, y2); }
void Rectangle(int x1, int y1, int x2, int y2) { CurrentSurface().Rectangle(x1, y1, x2, y2); }
void Circle(int x, int y, int r) { CurrentSurface().Circle(x, y, r); }
void Arc(int x, int y, int a1, int a2, int r) { CurrentSurface().Arc(x, y, a1, a2, r); }
void PieSlice(int x, int y, int a1, int a2, int r) { CurrentSurface().PieSlice(x, y, a1, a2, r); }
void FloodFill(int x, int y, int border) { CurrentSurface().FloodFill(x, y, border); }

void OutTextXY(int x, int y, std::string_view text) {
  // The lookup comes first, so the limit of 255 bytes applies to the text that is drawn, not to
  // the one passed in.
  text = CatalogueText(text);
  if (text.size() > 255) text = text.substr(0, 255);
  Surface& s = CurrentSurface();
  // The surface returns the magnification it used, and the trace records that one instead of the
  // requested one.
  const int mag = s.OutTextXY(x, y, text);
  const auto& st = s.state();
  const int font = DefaultFont;  // stroked fonts are drawn in font 0
  detail::TraceLine("text", std::to_string(x) + '\t' + std::to_string(y) + '\t' +
                                std::to_string(st.colour) + '\t' + std::to_string(font) + '\t' +
                                std::to_string(st.text_dir) + '\t' + std::to_string(mag) + '\t' +
                                detail::TraceText(text));
}

int TextWidth(std::string_view text) {
  text = CatalogueText(text);
  const auto& st = CurrentSurface().state();
  // Only the default font is scaled. Five characters at magnification 2 measure 5 * 8 * 2 = 80
  // pixels, and 40 in any other font.
  const int n = st.font == DefaultFont ? std::max(st.text_mag, 1) : 1;
  return static_cast<int>(text.size()) * 8 * n;
}

int TextHeight(std::string_view /*text*/) {
  const auto& st = CurrentSurface().state();
  return 8 * (st.font == DefaultFont ? std::max(st.text_mag, 1) : 1);
}

}  // namespace labscreen
