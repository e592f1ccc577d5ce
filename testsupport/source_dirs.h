#pragma once
// The source and build folders of a test (LAB_SOURCE_DIR and LAB_BINARY_DIR in the
// environment, else the folders it was built for), and whole files read as bytes.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace labtest {

inline std::string SourceDir() {
  const char* dir = std::getenv("LAB_SOURCE_DIR");
  return dir ? dir : LAB_SOURCE_DIR_DEFAULT;
}

inline std::string BinaryDir() {
  const char* dir = std::getenv("LAB_BINARY_DIR");
  return dir ? dir : LAB_BINARY_DIR_DEFAULT;
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace labtest
