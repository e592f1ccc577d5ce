/*
 * Writes a surface to a file as a 16-colour palette PNG through libpng and reports whether that
 * worked. The path is opened as a descriptor, checked, and wrapped in a stream for libpng, so each
 * exit has to release what exists by then.
 */
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "labscreen/dump.h"

namespace labscreen {

bool WritePalettePng(const Surface& surface, const std::string& path) {
  // Only a regular file: a FIFO in the folder would hold the run for ever.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  struct stat st {};
  // Once fdopen succeeds the stream owns fd, so close(fd) belongs only to the branch without a
  // stream.
  std::FILE* f = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? fdopen(fd, "wb") : nullptr;
  if (!f) {
    close(fd);
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // An error in a later libpng call jumps back here with a nonzero value, and this one branch
  // cleans up.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    palette[i].red = static_cast<png_byte>(kPalette[i] >> 16);
    palette[i].green = static_cast<png_byte>(kPalette[i] >> 8);
    palette[i].blue = static_cast<png_byte>(kPalette[i]);
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  for (int y = 0; y < kScreenHeight; ++y)
    png_write_row(png, const_cast<png_bytep>(surface.pixels() + y * kScreenWidth));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may be written only now, so a full disk can first show here.
  return std::fclose(f) == 0;
}

}  // namespace labscreen
