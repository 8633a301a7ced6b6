// Test support: the whole test program runs with a home of its own.
//
// Crash reports save the session to "~/Dump.ml", and "~/" names reach the
// home directory; so no test of orv touches the real one, HOME points to
// a fresh directory while the tests run, removed when they end. Death-test
// children inherit it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace orv {
namespace {

class OwnHome : public testing::Environment {
 public:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "orv_tests_home_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    home_ = pattern;
    setenv("HOME", home_.c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(home_); }

 private:
  std::string home_;
};

testing::Environment* const own_home =
    testing::AddGlobalTestEnvironment(new OwnHome);

}  // namespace
}  // namespace orv
