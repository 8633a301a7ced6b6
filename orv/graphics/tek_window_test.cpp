// A real client of the stream: a frame with ticks, symbols and legend
// lines drawn by the plot command through the graphics layers is shown in
// xterm's Tektronix window on a virtual display, and the screenshot must
// show the bottom edge of the frame as one long dark run.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/plot_command.h"
#include "graphics/tek_decoder_test.h"
#include "shell/formats/file_load.h"
#include "shell/memory/online_memory_test.h"
#include "support/scratch_directory_test.h"
#include "support/scripted_console_test.h"

namespace orv {
namespace {

struct Grey {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
  bool dark(int x, int y) const { return pixels[y * width + x] < 128; }
};

Grey read_pgm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxval = 0;
  Grey g;
  in >> magic >> g.width >> g.height >> maxval;
  in.get();
  g.pixels.resize(static_cast<size_t>(g.width) * g.height);
  in.read(reinterpret_cast<char*>(g.pixels.data()),
          static_cast<std::streamsize>(g.pixels.size()));
  if (magic != "P5" || !in) g.width = g.height = 0;
  return g;
}

struct DarkRun {
  int row = -1, start = 0, length = 0;
};

// The lowest row's longest dark run that is not the full window border.
DarkRun bottom_run(const Grey& g, int min_length) {
  DarkRun found;
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width;) {
      if (!g.dark(x, y)) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < g.width && g.dark(x, y)) ++x;
      const int length = x - start;
      if (length >= min_length && length < g.width - 2)
        found = {y, start, length};
    }
  }
  return found;
}

// "p" on the fixture three in device window 5: the frame with ticks, three
// symbol spectra and their legend lines, drawn through the plot command.
std::string draw_frame() {
  ScratchDirectory dir;
  std::filesystem::copy_file(
      std::string(WORKBENCH_SOURCE_DIR) + "/tests/data/orv/three.i96",
      "three.i96");
  ScriptedConsole console("\n\n");
  reset_graphics();
  empty_online_memory();
  ml_reply("\\p su-gra-window 1");
  ml_reply("\\p su-tekwdw-Scr 5");
  Err error;
  Text<80> name("three");
  fileload(name, error);
  EXPECT_TRUE(error.ok()) << error.used();
  const int files[] = {memblockinq("nF")};
  orvplot("p", 1, files, "1-3", error);
  EXPECT_TRUE(error.ok()) << error.used();
  const std::string stream = console.output();
  const size_t frame = stream.find('\x02');  // from the switch to graphics
  empty_online_memory();
  reset_graphics();
  return frame == std::string::npos ? "" : stream.substr(frame);
}

TEST(TekWindow, XtermShowsTheBottomEdgeOfTheFrame) {
  const std::string stream = draw_frame();
  // The stream itself holds the edge (695, 940)-(4000, 940).
  const TekPicture p = decode_tek(stream);
  ASSERT_FALSE(p.segments.empty());
  EXPECT_EQ(p.segments[0], (TekSegment{695, 940, 4000, 940, '`'}));

  char dir[] = "/tmp/orv-tek-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string tek = std::string(dir) + "/frame.tek";
  const std::string pgm = std::string(dir) + "/frame.pgm";
  std::ofstream(tek, std::ios::binary) << stream;
  const std::string script =
      std::string(WORKBENCH_SOURCE_DIR) + "/tests/tek/screenshot.sh";
  const int status =
      std::system(("bash '" + script + "' '" + tek + "' '" + pgm + "'").c_str());
  const Grey shot = read_pgm(pgm);
  std::filesystem::remove_all(dir);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
    GTEST_SKIP() << "no virtual display for xterm";
  ASSERT_EQ(status, 0);
  ASSERT_EQ(shot.width, 1024);

  // 4096 Tektronix units across 1024 pixels: the edge covers pixels 174
  // to 1000 unbroken (the tack of the y axis at 0 continues it to the left
  // down to 659 / 4).
  const DarkRun run = bottom_run(shot, 700);
  ASSERT_GE(run.row, 0) << "no long dark run";
  EXPECT_LE(run.start, 695 / 4 + 1);
  EXPECT_GE(run.start, 659 / 4 - 4);
  EXPECT_NEAR(run.start + run.length, 4000 / 4, 4);
  EXPECT_GT(run.row, shot.height / 2);  // the bottom edge, not the top
}

}  // namespace
}  // namespace orv
