// A headless run maps none of the window's libraries (SDL, the overlay's SDL side), nor FFmpeg's, nor
// libcurl's with its TLS libraries: the plugins that hold them are opened only for a window, a creative
// or an https address, and the game's own services are plain http.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/BinaryRun.h"
#include "support/TempDataFolder.h"

namespace {

TEST(HeadlessLibraries, AHeadlessRunOpensNeitherPluginNorWhatTheyLink) {
    const tw::test::TempDataFolder data;
    // The dynamic loader names every file it maps.
    ::setenv("LD_DEBUG", "files", 1);
    const auto run = tw::test::RunBinary("--headless --data-dir '" + data.Path().string() + "' --run-seconds 2");
    ::unsetenv("LD_DEBUG");

    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(run.output.find("libstdc++"), std::string::npos) << "the loader listed no files";
    for (const char* library : {"tunnelworks-window.so", "libSDL2", "tunnelworks-video.so", "libavcodec", "libavformat",
                                "tunnelworks-https.so", "libcurl", "libssl", "libgnutls"}) {
        EXPECT_EQ(run.output.find(library), std::string::npos) << library << " is mapped";
    }
}

}  // namespace
