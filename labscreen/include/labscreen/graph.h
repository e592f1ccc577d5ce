#pragma once
// The graphics surface: one 640x480 raster of 16 palette colours and the classic
// drawing calls. All calls draw on the current surface and clip to it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "labscreen/cp866.h"
#include "labscreen/text_layer.h"

namespace labscreen {

enum Colour : int {
  Black = 0,
  Blue = 1,
  Green = 2,
  Cyan = 3,
  Red = 4,
  Magenta = 5,
  Brown = 6,
  LightGray = 7,
  DarkGray = 8,
  LightBlue = 9,
  LightGreen = 10,
  LightCyan = 11,
  LightRed = 12,
  LightMagenta = 13,
  Yellow = 14,
  White = 15,
};

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// Fill patterns.
inline constexpr int EmptyFill = 0;
inline constexpr int SolidFill = 1;
inline constexpr int LtSlashFill = 3;
inline constexpr int LtBkSlashFill = 6;
inline constexpr int CloseDotFill = 10;

// Line styles and thicknesses.
inline constexpr int SolidLn = 0;
inline constexpr int DottedLn = 1;
inline constexpr int DashedLn = 3;
inline constexpr int NormWidth = 1;
inline constexpr int ThickWidth = 3;

// Fonts and text directions.
inline constexpr int DefaultFont = 0;
inline constexpr int TriplexFont = 1;
inline constexpr int SmallFont = 2;
inline constexpr int HorizDir = 0;
inline constexpr int VertDir = 1;

inline constexpr int Detect = 0;
inline constexpr int grOk = 0;
inline constexpr int grNotDetected = -2;

// RGB of each palette index (0xRRGGBB).
inline constexpr std::uint32_t kPalette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

struct DrawState {
  int colour = White;
  int fill_pattern = SolidFill;
  int fill_colour = White;
  int line_style = SolidLn;
  unsigned line_pattern = 0xFFFF;
  int line_thickness = NormWidth;
  int font = DefaultFont;
  int text_dir = HorizDir;
  int text_mag = 1;  // as asked; 0 draws as 1
};

// A raster with its drawing state. The classic calls below work on the current
// surface; tests make surfaces of their own.
class Surface {
 public:
  Surface();
  void Reset();  // black, default state

  std::uint8_t* pixels() { return pixels_; }
  const std::uint8_t* pixels() const { return pixels_; }
  int GetPixel(int x, int y) const;
  void PutPixel(int x, int y, int colour);
  DrawState& state() { return state_; }
  const DrawState& state() const { return state_; }
  // The texts that stand on this raster now.
  const TextLayer& text_layer() const { return text_layer_; }
  TextLayer& text_layer() { return text_layer_; }
  bool dirty() const { return dirty_; }
  void set_dirty(bool d) { dirty_ = d; }

  void Clear();
  void Bar(int x1, int y1, int x2, int y2);
  void Line(int x1, int y1, int x2, int y2);
  void Rectangle(int x1, int y1, int x2, int y2);
  void Circle(int x, int y, int r);
  void Arc(int x, int y, int a1, int a2, int r);
  void PieSlice(int x, int y, int a1, int a2, int r);
  void FloodFill(int x, int y, int border);
  // Draws CP866 bytes with the current text style; returns the magnification used.
  int OutTextXY(int x, int y, std::string_view text);
  // Console cell (8x16 glyph, colour on black) at pixel position x, y.
  void DrawConsoleCell(int x, int y, unsigned char ch, int colour);

 private:
  void FillSpan(int x1, int x2, int y);           // clipped span with the fill pattern
  void FillSpanOverTexts(int x1, int x2, int y);  // the same, and the texts under it leave
  const std::uint8_t* PatternRow(int y);
  void Plot(int x, int y, int colour);  // clipped
  void PlotLinePixel(int x, int y, unsigned& step, bool steep);

  std::uint8_t pixels_[kScreenWidth * kScreenHeight];
  DrawState state_;
  TextLayer text_layer_;
  bool dirty_ = true;
  std::uint8_t pattern_rows_[8][kScreenWidth];
  int pattern_rows_for_ = -1, pattern_colour_for_ = -1;
};

Surface& CurrentSurface();
void SetCurrentSurface(Surface* surface);  // nullptr: back to the screen

// Graphics start and end.
void InitGraph(int& driver, int& mode, std::string_view path);
// Names the program's window (a UTF-8 title) and gives its icon (PNG bytes that live as
// long as the program); call before InitGraph. Without it the window bears the file name.
void SetWindowIdentity(std::string_view title_utf8, const unsigned char* icon_png = nullptr,
                       std::size_t icon_size = 0);
int GraphResult();  // and resets it to grOk
std::string GraphErrorMsg(int code);
void CloseGraph();
bool GraphicsActive();

int GetMaxX();
int GetMaxY();
void ClearDevice();

void SetColor(int colour);
int GetColor();
void SetFillStyle(int pattern, int colour);
void SetLineStyle(int style, unsigned pattern, int thickness);
void SetTextStyle(int font, int direction, int magnification);

void PutPixel(int x, int y, int colour);
int GetPixel(int x, int y);
void Bar(int x1, int y1, int x2, int y2);
void Line(int x1, int y1, int x2, int y2);
void Rectangle(int x1, int y1, int x2, int y2);
void Circle(int x, int y, int r);
void Arc(int x, int y, int start_angle, int end_angle, int r);
void PieSlice(int x, int y, int start_angle, int end_angle, int r);
void FloodFill(int x, int y, int border);
void OutTextXY(int x, int y, std::string_view cp866_text);

// Pixel size of a text in the current style (for centring).
int TextWidth(std::string_view cp866_text);
int TextHeight(std::string_view cp866_text);

}  // namespace labscreen
