// A recorded world plays back without the network: its requests get the recorded answers (a downloaded
// file's bytes included) in the frames they arrived in, and the recorded input reaches the frames that
// took it in.
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <vector>

#include "engine/Http.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/replay/SessionPlayer.h"
#include "engine/replay/SessionRecorder.h"
#include "support/LoopbackServer.h"
#include "support/TempDataFolder.h"
#include "support/WorldFixture.h"

namespace {

using engine::Http;
using engine::HttpRequest;

class SessionReplay : public tw::test::WorldFixture {
protected:
    // The two requests of one run and the frame in which each was first seen done. A frame of 0
    // means not yet, so Note must be called after a frame has run.
    struct Session {
        std::shared_ptr<HttpRequest> doc, file;
        long long docFrame = 0, fileFrame = 0;
        void Note() {
            if (!docFrame && doc->IsDone()) docFrame = engine::Time::FrameCount();
            if (!fileFrame && file->IsDone()) fileFrame = engine::Time::FrameCount();
        }
    };
    Session start(const std::string& docUrl, const std::string& fileUrl) {
        engine::HttpRequestOptions toFile;
        toFile.bodyFile = temp / "creative.bin";
        // Braces evaluate from left to right, so the document is requested before the file in the
        // live run and in the replay alike.
        return {Http::Get(docUrl), Http::Get(fileUrl, toFile)};
    }

    tw::test::TempDataFolder temp;
};

TEST_F(SessionReplay, TheRecordedAnswersAndInputComeBackInTheirFramesWithoutTheServer) {
    engine::ReplayFile recorded;
    Session live;
    std::string docUrl, fileUrl;
    {
        // The server lives only in this block, so nothing answers at these addresses during the
        // replay.
        tw::test::LoopbackServer server{[](httplib::Server& s) {
            s.Get("/doc", [](const httplib::Request&, httplib::Response& response) {
                response.set_header("X-Kind", "doc");
                response.set_content("hello", "text/plain");
            });
            s.Get("/file", [](const httplib::Request&, httplib::Response& response) {
                // The length is given because the text holds a zero byte: 4 + 1 + 5 = 10. Without
                // it the string would end at \"file\".
                response.set_content(std::string("file\0bytes", 10), "application/octet-stream");
            });
        }};
        docUrl = server.Url("/doc");
        fileUrl = server.Url("/file");
        engine::SessionRecorder recorder({});
        // Installed before the requests start and the pointer goes down, so that the recorder is
        // there for both.
        engine::SessionTap::Install(&recorder);
        live = start(docUrl, fileUrl);
        engine::Input::InjectPointerDown({10, 20});
        engine::HeadlessBackend::StepUntil(
            [&] {
                live.Note();
                return live.docFrame && live.fileFrame;
            },
            5);
        // The recorder dies with this block, so the tap must let go of it first and the recording
        // must be copied out.
        engine::SessionTap::Install(nullptr);
        recorded = recorder.File();
    }
    ASSERT_TRUE(live.docFrame && live.fileFrame);
    ASSERT_EQ(recorded.http.size(), 2u);
    // Removes the live run's download, so the bytes read at the end can only come from the replay.
    std::filesystem::remove(temp / "creative.bin");

    // The reset starts the frame count over, which lets the frames noted in the replay be compared
    // with the live ones.
    engine::World::Get().Reset();
    engine::SessionPlayer player(recorded, 0, 0);
    engine::SessionTap::Install(&player);
    Session replayed = start(docUrl, fileUrl);
    for (long long frame = 1; frame <= player.Frames(); ++frame) {
        player.BeforeFrame(frame);
        engine::World::Get().Frame(player.StepOf(frame));
        replayed.Note();
        // The pointer went down before the first live step, so it has to show in frame 1; it is
        // asked inside the loop because the answer holds for that frame only.
        if (frame == 1) {
            EXPECT_TRUE(engine::Input::PointerDownThisFrame());
        }
    }
    engine::SessionTap::Install(nullptr);

    EXPECT_EQ(replayed.docFrame, live.docFrame);
    EXPECT_EQ(replayed.fileFrame, live.fileFrame);
    EXPECT_EQ(replayed.doc->Response().body, "hello");
    // The server sent \"X-Kind\"; asking in lower case also checks that header names match
    // whatever their case.
    EXPECT_EQ(replayed.doc->Response().Header("x-kind"), "doc");
    EXPECT_EQ(tw::test::ReadBytes(temp / "creative.bin"), std::string("file\0bytes", 10));
    EXPECT_EQ(engine::Input::PointerPosition().x, 10);
    EXPECT_FALSE(player.Parted());
}

}  // namespace
