/*
 * Reads, inspects, writes and enlarges PNG images through libpng, with pixels held as packed 8-bit
 * RGB rows without padding. The three libpng functions share one pattern: a File owns the stream,
 * and a setjmp point catches libpng's errors and turns them into a false return. ScaleNearest
 * works on memory alone.
 */
#include "gallery_png.h"

#include <png.h>

#include <cstdio>

namespace gallery {

namespace {

// Closes the stream on each return path; f is null when the open failed, so callers test it first.
struct File {
  std::FILE* f;
  explicit File(const std::string& path, const char* mode) : f(std::fopen(path.c_str(), mode)) {}
  ~File() {
    if (f) std::fclose(f);
  }
};

}  // namespace

// On false the image may already be resized or partly filled, so use it only after true.
bool ReadRgbPng(const std::string& path, RgbImage& image, std::string& error) {
  File file(path, "rb");
  if (!file.f) {
    error = "cannot open " + path;
    return false;
  }
  std::vector<png_bytep> rows;  // before setjmp: a libpng error jumps back over it
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A libpng error in any later call jumps back here with a nonzero value, so this branch cleans
  // up after failed creation and failed decoding alike.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = "not a readable PNG: " + path;
    return false;
  }
  png_init_io(png, file.f);
  png_read_info(png, info);
  png_set_palette_to_rgb(png);
  png_set_expand_gray_1_2_4_to_8(png);
  png_set_gray_to_rgb(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  // Must follow the transformations above and precede the row reads: it makes the row layout three
  // bytes a pixel, which the buffer below relies on.
  png_read_update_info(png, info);
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  image.rgb.assign(static_cast<std::size_t>(image.width) * image.height * 3, 0);
  rows.resize(image.height);
  // The rows point into image.rgb, so it must not be resized until decoding ends.
  for (int y = 0; y < image.height; ++y) rows[y] = image.rgb.data() + y * image.width * 3;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

bool ReadPngHeader(const std::string& path, int& width, int& height, int& colour_type) {
  File file(path, "rb");
  if (!file.f) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file.f);
  png_read_info(png, info);
  width = static_cast<int>(png_get_image_width(png, info));
  height = static_cast<int>(png_get_image_height(png, info));
  // No transformations are requested here, so this is the type stored in the file: a palette PNG
  // reports as palette, not RGB.
  colour_type = png_get_color_type(png, info);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

bool WriteRgbPng(const std::string& path, const RgbImage& image) {
  File file(path, "wb");
  if (!file.f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.f);
  // Screens are large flat areas: fast compression loses little on them.
  png_set_compression_level(png, 1);
  // The up filter stores differences from the row above, so repeated rows become zeros.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y)
    png_write_row(png, image.rgb.data() + static_cast<std::size_t>(y) * image.width * 3);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may fail to reach the disk only now, so the close decides the result; clearing
  // f stops the destructor closing twice.
  const bool closed = std::fclose(file.f) == 0;
  file.f = nullptr;
  return closed;
}

RgbImage ScaleNearest(const RgbImage& image, int factor) {
  RgbImage out;
  out.width = image.width * factor;
  out.height = image.height * factor;
  out.rgb.resize(static_cast<std::size_t>(out.width) * out.height * 3);
  for (int y = 0; y < out.height; ++y) {
    const std::uint8_t* src =
        image.rgb.data() + static_cast<std::size_t>(y / factor) * image.width * 3;
    std::uint8_t* dst = out.rgb.data() + static_cast<std::size_t>(y) * out.width * 3;
    for (int x = 0; x < out.width; ++x) {
      // Integer division repeats pixels: with factor 2, output columns 4 and 5 both read source
      // pixel 2, at byte 6.
      const std::uint8_t* p = src + (x / factor) * 3;
      dst[x * 3] = p[0];
      dst[x * 3 + 1] = p[1];
      dst[x * 3 + 2] = p[2];
    }
  }
  return out;
}

}  // namespace gallery
