// SPDX-License-Identifier: MIT
// A folder of a test's own under GoogleTest's temporary folder, and the names in a folder, for
// the tests that show what a save leaves behind.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace tesselka::fixtures {

// A new, empty folder whose name starts with `prefix`; empty when none could be made, which the
// caller asserts against.
inline std::string MakeTempFolder(const std::string& prefix) {
  std::string templ = testing::TempDir() + prefix + "XXXXXX";
  if (::mkdtemp(templ.data()) == nullptr) return {};
  return templ;
}

// A GoogleTest fixture with a new folder of the test's own in `dir` and the path of the file
// the test works on inside it, `fileName` there, in `path`. The folder is removed with everything
// in it when the test ends, even where the test took its permissions away.
class TempFolderTest : public testing::Test {
 protected:
  TempFolderTest(std::string prefix, std::string fileName)
      : prefix_(std::move(prefix)), fileName_(std::move(fileName)) {}

  void SetUp() override {
    dir = MakeTempFolder(prefix_);
    ASSERT_FALSE(dir.empty()) << prefix_;
    path = dir + "/" + fileName_;
  }
  void TearDown() override {
    if (dir.empty()) return;
    std::error_code ec;
    std::filesystem::permissions(dir, std::filesystem::perms::all, ec);
    std::filesystem::remove_all(dir, ec);
  }

  std::string dir, path;

 private:
  std::string prefix_, fileName_;
};

// The names in `dir`, sorted, so that a test can compare the whole folder at once.
inline std::vector<std::string> FolderEntries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tesselka::fixtures
