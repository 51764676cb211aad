/*
 * Runs the download cache for ad creatives against a loopback HTTP server and checks the files on
 * disk, the dates kept for them and what goes over the wire. A test sets the handler's answer
 * through the fixture's fields, starts a load, steps engine frames until the callback or the
 * answer comes, then looks at the folder, the manager's date map and the dates the server saw.
 * Saved dates and limits are set before the load they should affect. The tests of URL names need
 * no answer from the server.
 */
#include <httplib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "crosspromo/CPCacheFolder.h"
#include "crosspromo/CPFileManager.h"
#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/Time.h"
#include "engine/headless/HeadlessBackend.h"
#include "support/LogCapture.h"
#include "support/LoopbackServer.h"
#include "support/TempDataFolder.h"
#include "support/WorldFixture.h"

namespace {

namespace fs = std::filesystem;
using tw::test::ReadBytes;
using tw::test::WriteBytes;

constexpr const char* kModified = "Wed, 01 May 2024 10:00:00 GMT";

class CPFileManagerTest : public tw::test::WorldFixture {
protected:
    CPFileManagerTest() { files->LoadSavedData(nullptr); }

    // The file's path once the manager calls back, or nullopt after a few seconds without.
    std::optional<std::string> Load(CPFileManager& manager, const std::string& url) {
        std::optional<std::string> path;
        manager.LoadAsset(url, MediaType::media_video, [&path](const std::string& p) { path = p; });
        engine::HeadlessBackend::StepUntil([&path] { return path.has_value(); }, 10);
        return path;
    }
    std::optional<std::string> Load(const std::string& url) { return Load(*files, url); }

    // Steps frames of 0.05 s until the manager sends its next request; the game time that took.
    static double SecondsUntilNextRequest() {
        // A request already in flight ends the loop at once and gives 0, so AwaitAnswer has to
        // come first. Time passes in whole frames, so the result can overshoot the real wait by
        // about one. The bound of 30 s keeps a manager that never retries from looping forever;
        // the result is then far from the waits the test expects.
        const double start = engine::Time::TimeSinceStart();
        while (engine::Http::InFlight() == 0 && engine::Time::TimeSinceStart() - start < 30) Step(0.05);
        return engine::Time::TimeSinceStart() - start;
    }
    static void AwaitAnswer() {
        engine::HeadlessBackend::StepUntil([] { return engine::Http::InFlight() == 0; }, 10);
    }

    std::vector<std::string> SeenDates() {
        std::lock_guard lock(mutex);
        return seenDates;
    }

    // Guards the fields down to seenDates, which the handler uses on a server thread. They stand
    // above server because members are built in declaration order and destroyed in reverse, so
    // they exist before the handler can run and outlive the server object.
    std::mutex mutex;
    int failuresLeft = 0;
    std::string lastModified = kModified;
    std::string body = "video bytes";
    std::vector<std::string> seenDates;  // each request's If-Modified-Since, "-" for none
    tw::test::LoopbackServer server{[this](httplib::Server& s) {
        s.Get("/creatives/.*", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            const bool conditional = request.has_header("If-Modified-Since");
            seenDates.push_back(conditional ? request.get_header_value("If-Modified-Since") : "-");
            if (failuresLeft > 0) {
                --failuresLeft;
                response.status = 500;
                return;
            }
            // Compared as text, not as a time: an older or a newer date gets the full body. The
            // 304 goes out without a Last-Modified header.
            if (conditional && request.get_header_value("If-Modified-Since") == lastModified) {
                response.status = 304;
                return;
            }
            if (!lastModified.empty()) response.set_header("Last-Modified", lastModified);
            response.set_content(body, "video/mp4");
        });
    }};
    CPFileManager* files = engine::GameObject::Create("CPKit")->AddComponent<CPFileManager>();
    LogCapture log;
};

TEST_F(CPFileManagerTest, TheFirstDownloadIsUnconditionalAndTheNextStartRevalidates) {
    const auto path = Load(server.Url("/creatives/video.mp4"));
    ASSERT_TRUE(path);
    EXPECT_EQ(fs::path(*path).parent_path(), dataFolder / ".CPAssets");
    EXPECT_EQ(ReadBytes(*path), "video bytes");
    EXPECT_EQ(files->AssetsTimeStamp().at(CPFileManager::TimeStampKey(*path)), kModified);

    // The next start: a new manager with the saved dates, and a file the server need not send again.
    WriteBytes(*path, "the cached copy");
    auto* next = engine::GameObject::Create("CPKit")->AddComponent<CPFileManager>();
    next->LoadSavedData(&files->AssetsTimeStamp());
    EXPECT_EQ(Load(*next, server.Url("/creatives/video.mp4")), path);
    EXPECT_EQ(SeenDates(), (std::vector<std::string>{"-", kModified}));
    EXPECT_EQ(ReadBytes(*path), "the cached copy") << "a 304 leaves the file alone";
    // The 304 brought no Last-Modified, yet the stored date has to survive it. After a full answer
    // without that header the date is dropped, as Revalidations checks.
    EXPECT_EQ(next->AssetsTimeStamp(), files->AssetsTimeStamp());
}

// One starting state of disk and saved dates, with the date the request must then carry. Without a
// storedDate the map has no entry at all, unlike an entry that cannot be read.
struct Revalidation {
    const char* what;
    bool fileThere;
    std::optional<std::string> storedDate;
    std::string sentDate;  // "-" for none
};

class Revalidations : public CPFileManagerTest, public ::testing::WithParamInterface<Revalidation> {};

// A date is sent only for a file still in place, and only one that reads as an HTTP date (written
// afresh, so no stored text reaches the request as it stands).
TEST_P(Revalidations, SendADateOnlyForAFileInPlace) {
    const Revalidation& c = GetParam();
    const std::string url = server.Url("/creatives/video.mp4");
    const std::string path = CPFileManager::FilePathFromUrl(url);
    if (c.fileThere) WriteBytes(path, "old");
    CPFileManager::TimeStamps saved;
    if (c.storedDate) saved[CPFileManager::TimeStampKey(path)] = *c.storedDate;
    files->LoadSavedData(&saved);
    {
        std::lock_guard lock(mutex);
        lastModified = "";  // a full answer without a date of its own
    }
    // The empty lastModified equals no date sent here, so even the row that sends one gets the
    // full body instead of a 304, and "old" is replaced.
    ASSERT_EQ(Load(url), path);
    EXPECT_EQ(SeenDates(), std::vector<std::string>{c.sentDate});
    EXPECT_EQ(ReadBytes(path), "video bytes");
    EXPECT_EQ(files->AssetsTimeStamp().count(CPFileManager::TimeStampKey(path)), 0u)
        << "an answer without Last-Modified leaves no date to revalidate with";
}

// Only the first row has both a file and a readable date. The row with a line break starts with a
// valid date, yet the whole entry is refused rather than cut at the break: sent as it stands, it
// would add a header line "X: 1".
INSTANTIATE_TEST_SUITE_P(
    Cases, Revalidations,
    ::testing::Values(Revalidation{"file and date", true, std::string("Tue, 30 Apr 2024 08:00:00 GMT"),
                                   "Tue, 30 Apr 2024 08:00:00 GMT"},
                      Revalidation{"date of a deleted file", false, std::string("Tue, 30 Apr 2024 08:00:00 GMT"), "-"},
                      Revalidation{"file without a date", true, std::nullopt, "-"},
                      Revalidation{"a date with a line break", true,
                                   std::string("Tue, 30 Apr 2024 08:00:00 GMT\r\nX: 1"), "-"},
                      Revalidation{"an unreadable date", true, std::string("yesterday"), "-"}));

TEST_F(CPFileManagerTest, FailedDownloadsAreRetriedAfterGrowingWaitsUpToTheCap) {
    CPFileManager::DownloadLimits limits;
    // With this cap the waits are 2, 4 and 4 seconds: the second already reaches it, and the third
    // may not grow past it.
    limits.maxRetryWaitSeconds = 4;
    files->SetDownloadLimits(limits);
    {
        std::lock_guard lock(mutex);
        failuresLeft = 3;
    }
    std::optional<std::string> path;
    files->LoadAsset(server.Url("/creatives/video.mp4"), MediaType::media_video,
                     [&path](const std::string& p) { path = p; });
    std::vector<double> waits;
    for (int failure = 0; failure < 3; ++failure) {
        // The failed answer has to be in before the wait is measured, or the request still in
        // flight would read as a wait of 0. Measuring ends with the next request sent, which is
        // the one the next round waits for.
        AwaitAnswer();
        waits.push_back(SecondsUntilNextRequest());
    }
    AwaitAnswer();
    ASSERT_EQ(waits.size(), 3u);
    EXPECT_NEAR(waits[0], 2, 0.11);
    EXPECT_NEAR(waits[1], 4, 0.11);
    EXPECT_NEAR(waits[2], 4, 0.11) << "the cap";
    EXPECT_EQ(log.Lines(engine::LogLevel::Warning),
              (std::vector<std::string>{"CPLog : Download request failed, will try again in 2 seconds",
                                        "CPLog : Download request failed, will try again in 4 seconds",
                                        "CPLog : Download request failed, will try again in 4 seconds"}));
    ASSERT_TRUE(path);
    EXPECT_EQ(ReadBytes(*path), "video bytes");
}

TEST_F(CPFileManagerTest, ADownloadOverTheCapKeepsTheCachedFileWhole) {
    const std::string url = server.Url("/creatives/video.mp4");
    const std::string path = CPFileManager::FilePathFromUrl(url);
    WriteBytes(path, "the cached copy");
    CPFileManager::DownloadLimits limits;
    // "video bytes" is 11 bytes long, so the answer goes over this cap.
    limits.maxBodyBytes = 4;
    files->SetDownloadLimits(limits);
    files->LoadAsset(url, MediaType::media_video, [](const std::string&) { FAIL() << "nothing usable came"; });
    AwaitAnswer();
    EXPECT_EQ(log.Lines(engine::LogLevel::Warning).size(), 1u);
    EXPECT_EQ(ReadBytes(path), "the cached copy");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dataFolder / ".CPAssets")) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{fs::path(path).filename().string()}) << "no partial file is left";
}

struct HostileName {
    std::string url;
    std::string tail;  // the end of the cache file's name; empty when the URL is refused
};

class HostileNames : public CPFileManagerTest, public ::testing::WithParamInterface<HostileName> {};

TEST_P(HostileNames, StayInsideTheCacheFolder) {
    const HostileName& c = GetParam();
    const std::string path = CPFileManager::FilePathFromUrl(c.url);
    // A refused URL gives an empty path, and loading it neither sends a request nor calls back.
    if (c.tail.empty()) {
        EXPECT_EQ(path, "") << c.url;
        files->LoadAsset(c.url, MediaType::media_video, [](const std::string&) { FAIL() << "refused"; });
        EXPECT_EQ(engine::Http::InFlight(), 0u) << "nothing is requested";
        return;
    }
    const fs::path file(path);
    EXPECT_EQ(file.parent_path(), dataFolder / ".CPAssets") << c.url;
    const std::string name = file.filename().string();
    EXPECT_TRUE(name.ends_with(c.tail)) << c.url << " -> " << name;
    // The 5000-letter URL tests the bound: its tail is 96 letters and ".mp4", 100 characters,
    // which leaves at most 17 for what stands before. The end of a long name is what is kept, so
    // the extension survives.
    EXPECT_LE(name.size(), 117u) << c.url;
    EXPECT_NE(name, CPCacheFolder::SaveFileName);
    EXPECT_EQ(name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.-_"),
              std::string::npos)
        << name;
}

// Query and fragment are cut off before the last slash is looked for; otherwise the second row
// would be named after the "y" behind the "#". A last segment that is empty or made of dots alone
// is refused, as are the rows without a scheme or a path. "%2F" is not decoded, so only its "%"
// changes. The row with a zero byte gives its length, 19 characters through the last slash plus 7
// for the name, because a plain literal would end at the zero.
INSTANTIATE_TEST_SUITE_P(
    Urls, HostileNames,
    ::testing::Values(HostileName{"http://cdn.example/a/video.mp4", "-video.mp4"},
                      HostileName{"http://cdn.example/video.mp4?sig=a/../../b#x/y", "-video.mp4"},
                      HostileName{"http://cdn.example/a/..", ""}, HostileName{"http://cdn.example/a/.", ""},
                      HostileName{"http://cdn.example/a/", ""}, HostileName{"http://cdn.example", ""},
                      HostileName{"video.mp4", ""}, HostileName{"http://cdn.example/a/...", ""},
                      HostileName{"http://cdn.example/..%2F..%2Fetc%2Fpasswd", "-.._2F.._2Fetc_2Fpasswd"},
                      HostileName{"http://cdn.example/a\\..\\..\\x.png", "-a_.._.._x.png"},
                      HostileName{"http://cdn.example/CPData.save", "-CPData.save"},
                      HostileName{std::string("http://cdn.example/x\0y.png", 26), "-x_y.png"},
                      HostileName{"http://cdn.example/" + std::string(5000, 'v') + ".mp4",
                                  std::string(96, 'v') + ".mp4"}));

TEST_F(CPFileManagerTest, DistinctCreativesNeverShareAFile) {
    const std::string a = CPFileManager::FilePathFromUrl("http://one.example/square/video.mp4");
    const std::string b = CPFileManager::FilePathFromUrl("http://two.example/native/video.mp4");
    const std::string c = CPFileManager::FilePathFromUrl("http://one.example/square/video.mp4?v=2");
    // Both URLs end in the same file name, so what stands before it has to count too. The next
    // check does the same for the query, although the readable part of the name leaves it out.
    EXPECT_NE(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(a, CPFileManager::FilePathFromUrl("http://one.example/square/video.mp4")) << "the same every time";
}

TEST_F(CPFileManagerTest, ALoadedCampaignClearsCreativesAndDatesNoAdUses) {
    // Three creatives have dates: one in use and on disk, one in use without a file, and one on
    // disk that no ad uses. Only the first keeps its date.
    const std::string kept = CPFileManager::FilePathFromUrl("http://cdn.example/kept.mp4");
    const std::string missing = CPFileManager::FilePathFromUrl("http://cdn.example/missing.mp4");
    const std::string old = CPFileManager::FilePathFromUrl("http://cdn.example/old.mp4");
    const fs::path folder = dataFolder / ".CPAssets";
    WriteBytes(kept, "kept");
    WriteBytes(old, "old");
    WriteBytes(folder / CPCacheFolder::SaveFileName, "record");
    // The temporary files of the record and of a download have to stay: removing one would break a
    // write still under way.
    WriteBytes(folder / "CPData.save.tmp1", "record being written");
    WriteBytes(folder / "downloading.mp4.3.tmp1", "download being written");
    WriteBytes(folder / "video.mp4", "a creative of an older kit");
    files->RefreshTimeStamps({{CPFileManager::TimeStampKey(kept), kModified},
                              {CPFileManager::TimeStampKey(missing), kModified},
                              {CPFileManager::TimeStampKey(old), kModified}});
    CPJSON campaign;
    for (const char* url : {"http://cdn.example/kept.mp4", "http://cdn.example/missing.mp4"}) {
        CPJSONAd ad;
        ad.Media["asset_url"] = url;
        campaign.Ads.push_back(ad);
    }
    files->RemoveUnusedFiles(campaign);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{fs::path(kept).filename().string(), "CPData.save", "CPData.save.tmp1",
                                            "downloading.mp4.3.tmp1"}));
    // An ad uses missing.mp4, but its date goes as well: a date is sent only for a file in place.
    EXPECT_EQ(files->AssetsTimeStamp(), (CPFileManager::TimeStamps{{CPFileManager::TimeStampKey(kept), kModified}}));
}

}  // namespace
