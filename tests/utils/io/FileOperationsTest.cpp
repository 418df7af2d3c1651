/*
 * Exercises the file and JSON operations against real files in a temporary folder that the fixture
 * makes for each test. A waiting helper runs an operation, lets the shared thread pool finish the
 * work, then steps game frames until a success or failure handler has noted the outcome. Tests
 * compare that outcome with the bytes on disk, the folder's entries or the log. Special writers
 * replace the storage step to fail or to measure overlap, and their static counters are reset
 * before use. Tear-down waits for the workers before it compares the lock count with the one taken
 * at set-up.
 */
#include "utils/io/AsyncOperationWrapper.h"
#include "utils/io/BinaryFileReader.h"
#include "utils/io/DeflatedFileReader.h"
#include "utils/io/FileByteWriter.h"
#include "utils/io/FileReader.h"
#include "utils/io/FileReaderAndDeserializer.h"
#include "utils/io/FileTextWriter.h"
#include "utils/io/JsonDeserializer.h"
#include "utils/io/JsonSerializer.h"
#include "utils/io/LockProvider.h"

#include "runtime/routines/Async.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/ExecutionFlow.h"
#include "tests/support/HeadlessGame.h"

#include "base/codec/Deflate.h"
#include "base/errors/Exception.h"
#include "base/io/TextFile.h"
#include "base/time/DateTime.h"
#include "engine/core/ThreadPool.h"
#include "models/json/JsonReadException.h"
#include "models/match/Match.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace Assets::Vexlings::Scripts::Utils;
using Bytes = std::vector<std::uint8_t>;
using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Coroutines::Async;
using Vexlings::Game::Utils::Coroutines::EmptyArgument;
using Vexlings::Game::Utils::Coroutines::StepSequence;
using Vexlings::Models::LockProvider;
using Vexlings::Models::RuleModifiers;
using Vexlings::Testing::HeadlessGame;

// What the handlers heard from one operation. For readers T is itself an optional, so there are
// two levels: an empty outer value means no success was reported, an empty inner one means success
// without content.
template <class T>
struct Outcome {
    bool done = false;
    std::optional<T> result;
    std::exception_ptr failure;
    std::string FailureMessage() const { return failure ? vx::ExceptionMessage(failure) : "(no failure)"; }
};

// Expected bytes for a text: with the mark for an uncompressed text file, without it for the
// content inside a compressed one.
Bytes Utf16(const std::string& text, bool withBom) { return vx::TextFile::EncodeUtf16Le(text, withBom); }

// A writer whose storage step fails half-way, as a full disk would.
class HalfWritingWriter final : public FileWriter<std::string> {
public:
    HalfWritingWriter(std::string path, std::string text) : FileWriter(std::move(path), std::move(text)) {}

protected:
    Bytes ConvertContentToByteArray() override { return Utf16(_content, false); }
    void WriteUncompressedDataToDisk(const std::string& path) override {
        // For "new content" this is 2 bytes of mark plus 11 characters of 2 bytes, 24 in all, so
        // 12 reach the disk before the throw. Throwing only after the partial write gives the test
        // a real leftover to look for.
        const Bytes bytes = Utf16(_content, true);
        vx::TextFile::WriteAllBytes(path, std::span(bytes).first(bytes.size() / 2));
        throw vx::IOException("No space left on device");
    }
};

// A writer that notes how many writers are inside the file access at once.
class ProbeWriter final : public FileWriter<std::string> {
public:
    // Static because the overlap is counted across all writer objects; a test has to set them back
    // to zero before it starts writers.
    static inline std::atomic<int> inside{0}, mostInside{0};
    static inline int writes = 0; // touched only under the file's lock

    ProbeWriter(std::string path, std::string text) : FileWriter(std::move(path), std::move(text)) {}

protected:
    Bytes ConvertContentToByteArray() override { return Utf16(_content, false); }
    void WriteUncompressedDataToDisk(const std::string& path) override {
        // fetch_add returns the count before this writer, so adding 1 includes it: a writer that
        // is alone sees 1, a second one at the same time would see 2.
        const int now = inside.fetch_add(1) + 1;
        int most = mostInside.load();
        // Raises the maximum without a lock. A failed exchange reloads `most` with the current
        // value, so the loop ends as soon as another thread has stored a number at least as high.
        while (now > most && !mostInside.compare_exchange_weak(most, now)) {}
        // Gives a writer that got in wrongly the chance to show up.
        for (int i = 0; i < 500; ++i) std::this_thread::yield();
        ++writes;
        vx::TextFile::WriteAllText(path, _content);
        inside.fetch_sub(1);
    }
};

// Counts how often its work runs.
class CountingOperation final : public AsyncOperationWrapper<int, int> {
public:
    // Atomic because the work runs on pool threads while the test reads the count from its own.
    static inline std::atomic<int> runs{0};
    explicit CountingOperation(int input) : AsyncOperationWrapper(input, true) {}

protected:
    int LongRunningSyncProcessing(const int& input) override {
        ++runs;
        return input * 2;
    }
};

class FileOperationsTest : public ::testing::Test {
protected:
    // The process id keeps parallel test runs apart and the counter keeps tests within one process
    // apart, so no test meets another's files. The lock count is taken last, as the reference for
    // tear-down.
    void SetUp() override {
        game = std::make_unique<HeadlessGame>();
        static int counter = 0;
        folder = fs::temp_directory_path() / ("vx-fileops-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::create_directories(folder);
        baselineLocks = LockProvider::ActiveLockCount();
    }
    void TearDown() override {
        // Has to come first: a worker still running could hold a file lock, which would upset the
        // count below, or write into the folder while it is being removed.
        Engine::ThreadPool::Shared().WaitIdle();
        EXPECT_EQ(LockProvider::ActiveLockCount(), baselineLocks) << "file locks left behind";
        game.reset();
        // With an error code remove_all reports trouble there instead of throwing, so a failed
        // clean-up does not fail the test.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    std::string PathOf(const std::string& name) const { return (folder / name).string(); }

    // Runs the operation through its waiting routine: the workers finish, then frames pass until
    // the handler has heard.
    template <class Op>
    auto Await(const std::shared_ptr<Op>& operation) {
        using T = decltype(operation->Result());
        // Shared with the handlers by value. If the wait below gives up, a handler called later
        // still writes into a living object instead of a dead stack frame.
        auto outcome = std::make_shared<Outcome<T>>();
        auto callbacks = std::make_shared<Callbacks<T>>();
        callbacks->AddSuccessWithResultHandler([outcome](T result) {
            outcome->result = std::move(result);
            outcome->done = true;
        });
        callbacks->AddFailureHandler([outcome](const std::string&, std::exception_ptr e) {
            outcome->failure = e;
            outcome->done = true;
        });
        operation->RunAsync(callbacks);
        // Waiting for the pool first means the frame limit below only has to cover the delivery of
        // the result, not the time the work takes on a slow machine.
        Engine::ThreadPool::Shared().WaitIdle();
        EXPECT_TRUE(game->RunUntil([&] { return outcome->done; }, 10)) << "the handler never heard";
        return *outcome;
    }

    Bytes FileBytes(const std::string& name) const { return vx::TextFile::ReadAllBytes(folder / name); }

    // Looks into subfolders too but keeps only the last part of each path. Directory iteration has
    // no fixed order, so the names are sorted to make two lists comparable.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::unique_ptr<HeadlessGame> game;
    fs::path folder;
    std::size_t baselineLocks = 0;
};

TEST_F(FileOperationsTest, TextsAreStoredAsUtf16LeWithByteOrderMarkAndReadBack) {
    // The samples include characters outside ASCII, one that needs a surrogate pair in UTF-16, and
    // both kinds of line ending, which must come back unconverted.
    const std::vector<std::string> texts = {"", "Hello", "Ça va? ✓ 🎯 \"quoted\"", "line 1\r\nline 2\n"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // The folder "sub" does not exist in the first round, so the writer has to make it; later
        // rounds replace the file that is already there.
        const auto written = Await(std::make_shared<FileTextWriter>(PathOf("sub/text.cache"), text));
        ASSERT_EQ(written.result, true) << written.FailureMessage();
        EXPECT_EQ(FileBytes("sub/text.cache"), Utf16(text, true));
        const auto read = Await(std::make_shared<FileReader>(PathOf("sub/text.cache"), true));
        // The outer optional says that a success was heard, the inner one that the file existed
        // and gave a text.
        EXPECT_EQ(read.result, std::optional<std::optional<std::string>>(text));
    }
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"sub", "text.cache"})) << "no temporary file stays";
}

TEST_F(FileOperationsTest, CompressedFilesAreRawDeflateOfTheContent) {
    const std::string text = "Compressed ✓ text, compressed text, compressed text";
    ASSERT_EQ(Await(std::make_shared<FileTextWriter>(PathOf("text.z"), text, CompressionType::Deflate)).result, true);
    EXPECT_EQ(vx::InflateRaw(FileBytes("text.z"), 1 << 20), Utf16(text, false)) << "no byte order mark inside";
    // This reader hands out the inflated bytes without decoding them, so the expected value is the
    // UTF-16 form and not the text.
    const auto inflated = Await(std::make_shared<DeflatedFileReader>(PathOf("text.z"), true));
    EXPECT_EQ(inflated.result, std::optional<std::optional<Bytes>>(Utf16(text, false)));

    // Holds zero bytes and the pair 255, 254, which is the UTF-16LE mark, in the middle. Treating
    // the data as text anywhere on the way would change it.
    const Bytes data = {0, 1, 2, 255, 254, 0, 0, 7};
    ASSERT_EQ(Await(std::make_shared<FileByteWriter>(PathOf("data.z"), data, CompressionType::Deflate)).result, true);
    EXPECT_EQ(vx::InflateRaw(FileBytes("data.z"), 1 << 20), data);
    ASSERT_EQ(Await(std::make_shared<FileByteWriter>(PathOf("data.bin"), data)).result, true);
    EXPECT_EQ(FileBytes("data.bin"), data);
    EXPECT_EQ(Await(std::make_shared<BinaryFileReader>(PathOf("data.bin"), true)).result,
              std::optional<std::optional<Bytes>>(data));
}

TEST_F(FileOperationsTest, AWriteCanStampTheLastWriteTime) {
    const vx::DateTime stamp(2023, 11, 14, 22, 13, 20, vx::DateTimeKind::Utc);
    ASSERT_EQ(Await(std::make_shared<FileTextWriter>(PathOf("stamped"), "x", CompressionType::None, stamp)).result, true);
    // The epoch of file_clock is up to the library, so the time is converted to the system clock
    // before seconds since 1970 are counted. 14 November 2023, 22:13:20 UTC is 1700000000.
    const auto written = std::chrono::file_clock::to_sys(fs::last_write_time(PathOf("stamped")));
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(written.time_since_epoch()).count(), 1700000000);
}

TEST_F(FileOperationsTest, ReadersFollowTheByteOrderMark) {
    // The same text in three encodings: UTF-8 with its mark, UTF-16LE without one, and big-endian
    // UTF-16 with its mark. The middle case shows the fallback: with no mark, the bytes E9 00 are
    // read as the single character U+00E9.
    struct Case {
        Bytes content;
        std::string text;
    } cases[] = {
        {{0xEF, 0xBB, 0xBF, 'a', 0xC3, 0xA9}, "aé"},
        {{'a', 0, 0xE9, 0}, "aé"},
        {{0xFE, 0xFF, 0, 'a', 0, 0xE9}, "aé"},
    };
    for (const Case& c : cases) {
        vx::TextFile::WriteAllBytes(folder / "marked", c.content);
        EXPECT_EQ(Await(std::make_shared<FileReader>(PathOf("marked"), true)).result,
                  std::optional<std::optional<std::string>>(c.text));
    }
}

TEST_F(FileOperationsTest, MissingFilesGiveNothingOrAFileNotFoundFailure) {
    // The second argument decides what a missing file means: false gives a success without
    // content, true gives a failure.
    const auto quiet = Await(std::make_shared<FileReader>(PathOf("absent"), false));
    EXPECT_FALSE(quiet.failure);
    ASSERT_TRUE(quiet.result.has_value()) << "a success";
    EXPECT_FALSE(quiet.result->has_value()) << "without a text";
    const auto quietBytes = Await(std::make_shared<BinaryFileReader>(PathOf("absent"), false));
    ASSERT_TRUE(quietBytes.result.has_value());
    EXPECT_FALSE(quietBytes.result->has_value());
    const auto quietRecord = Await(std::make_shared<FileReaderAndDeserializer<std::shared_ptr<Vexlings::Models::Match>>>(PathOf("absent"), false));
    ASSERT_TRUE(quietRecord.result.has_value());
    // Here the result type is a shared pointer, so "nothing" arrives as a null pointer and not as
    // an empty inner optional.
    EXPECT_EQ(*quietRecord.result, nullptr);

    auto strict = std::make_shared<FileReader>(PathOf("absent"), true);
    const auto failed = Await(strict);
    ASSERT_TRUE(failed.failure);
    EXPECT_THROW(std::rethrow_exception(failed.failure), vx::FileNotFoundException);
    EXPECT_EQ(failed.FailureMessage(), "Unable to find specified file");

    // Every read of the result throws, but the failure is logged once.
    EXPECT_THROW(strict->Result(), vx::FileNotFoundException);
    EXPECT_THROW(strict->ThrowAnyErrors(), vx::FileNotFoundException);
    // By now the failure has been delivered to the handler and thrown twice more, so a count of 1
    // shows that reading the result does not log again.
    EXPECT_EQ(game->Log().Count("Unable to find specified file"), 1);

    // With the third argument false the operation fails just the same but writes nothing to the
    // log, so the count below stays at 1 from the first reader.
    auto silent = std::make_shared<FileReader>(PathOf("absent"), true, false);
    EXPECT_TRUE(Await(silent).failure);
    EXPECT_THROW(silent->Result(), vx::FileNotFoundException);
    EXPECT_EQ(game->Log().Count("Unable to find specified file"), 1);
}

TEST_F(FileOperationsTest, AFailedWriteLeavesTheOldFileWholeAndNoTemporaryFile) {
    ASSERT_EQ(Await(std::make_shared<FileTextWriter>(PathOf("kept.cache"), "old content")).result, true);
    fs::create_directories(folder / "a-folder");
    vx::TextFile::WriteAllBytes(folder / "a-file", Bytes{1, 2, 3});
    // Taken after the set-up above, so it lists a-file, a-folder and kept.cache. Each case must
    // leave exactly this list, which rules out both leftovers and lost entries.
    const auto before = FolderEntries();

    // Three points at which a write can fail: during storage, when the target name belongs to a
    // folder, and when the parent "folder" is really a regular file. The message must contain the
    // given part, so that it tells the cases apart.
    struct Case {
        const char* what;
        std::shared_ptr<FileWriter<std::string>> writer;
        std::string expectedMessagePart;
    } cases[] = {
        {"storage fails half-way", std::make_shared<HalfWritingWriter>(PathOf("kept.cache"), "new content"),
         "No space left on device"},
        {"the target is a folder", std::make_shared<FileTextWriter>(PathOf("a-folder"), "new content"), "a-folder"},
        {"the folder cannot be made", std::make_shared<FileTextWriter>(PathOf("a-file/inner.cache"), "new content"),
         "a-file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto outcome = Await(c.writer);
        ASSERT_TRUE(outcome.failure);
        EXPECT_NE(outcome.FailureMessage().find(c.expectedMessagePart), std::string::npos) << outcome.FailureMessage();
        EXPECT_EQ(FolderEntries(), before);
        EXPECT_EQ(FileBytes("kept.cache"), Utf16("old content", true));
        EXPECT_EQ(FileBytes("a-file"), (Bytes{1, 2, 3}));
    }
}

TEST_F(FileOperationsTest, ACorruptCompressedFileFailsClearlyAndStaysAsItIs) {
    // Deflate reads the lowest bits of a byte first. In 0xFF the first bit marks a final block and
    // the next two give block type 3, which is reserved, so decoding has to fail at the very
    // start.
    const Bytes garbage = {0xFF, 0xFF, 0xFF, 0x00, 0x12, 0x34};
    vx::TextFile::WriteAllBytes(folder / "corrupt.z", garbage);
    const auto outcome = Await(std::make_shared<DeflatedFileReader>(PathOf("corrupt.z"), true));
    ASSERT_TRUE(outcome.failure);
    EXPECT_THROW(std::rethrow_exception(outcome.failure), vx::IOException);
    EXPECT_NE(outcome.FailureMessage().find("cannot be decompressed"), std::string::npos) << outcome.FailureMessage();
    EXPECT_NE(outcome.FailureMessage().find(PathOf("corrupt.z")), std::string::npos);
    // A reader that fails must not delete or rewrite the file it could not read.
    EXPECT_EQ(FileBytes("corrupt.z"), garbage);
}

TEST_F(FileOperationsTest, ConcurrentWritersOfOnePathRunOneAfterAnother) {
    // The counters outlive a test, so a repeated run in the same process would otherwise begin
    // with the old numbers.
    ProbeWriter::inside = 0;
    ProbeWriter::mostInside = 0;
    ProbeWriter::writes = 0;
    constexpr int kWriters = 16;
    std::set<std::string> texts;
    std::vector<std::shared_ptr<ProbeWriter>> writers;
    for (int i = 0; i < kWriters; ++i) {
        // Each writer fills its text with a letter of its own, from 'a' for 0 to 'p' for 15. A
        // file mixed from two writers would therefore match none of the stored texts.
        const std::string text = "writer " + std::to_string(i) + " " + std::string(2000, static_cast<char>('a' + i));
        texts.insert(text);
        writers.push_back(std::make_shared<ProbeWriter>(PathOf("shared.cache"), text));
    }
    // All writers are started before any is awaited; awaiting them one by one from the start would
    // never let them compete.
    for (auto& writer : writers) writer->Start();
    // Readers of the same path meanwhile only ever see a whole text.
    std::vector<std::shared_ptr<FileReader>> readers;
    for (int i = 0; i < 4; ++i) {
        // A missing file is allowed here because a reader may get its turn before the first writer
        // has stored anything.
        readers.push_back(std::make_shared<FileReader>(PathOf("shared.cache"), false));
        readers.back()->Start();
    }
    // These operations were started above, and awaiting them only adds the waiting routine. The
    // work is not done twice, which the write count of 16 below confirms.
    for (auto& writer : writers) EXPECT_EQ(Await(writer).result, true);
    for (auto& reader : readers) {
        const auto read = Await(reader);
        ASSERT_TRUE(read.result.has_value()) << read.FailureMessage();
        if (read.result->has_value()) {
            EXPECT_TRUE(texts.contains(**read.result));
        }
    }
    // Exactly 1 says both that writers did enter and that no two were inside together.
    EXPECT_EQ(ProbeWriter::mostInside.load(), 1);
    EXPECT_EQ(ProbeWriter::writes, kWriters);
    // The order of the writers is not fixed, so the last text may be any of the 16, but it must be
    // a whole one.
    const auto final = Await(std::make_shared<FileReader>(PathOf("shared.cache"), true));
    ASSERT_TRUE(final.result.has_value() && final.result->has_value());
    EXPECT_TRUE(texts.contains(**final.result));
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"shared.cache"}));
}

TEST_F(FileOperationsTest, AnOperationMadeWhileShuttingDownFailsAtOnce) {
    // Must come before the operations are made, since the case under test is one created after the
    // shutdown has begun.
    ExecutionFlow::QuitApplication(100);
    auto writer = std::make_shared<FileTextWriter>(PathOf("late.cache"), "late");
    std::exception_ptr failure;
    bool started = false;
    auto callbacks = std::make_shared<Callbacks<bool>>();
    callbacks->AddStartHandler([&] { started = true; });
    callbacks->AddFailureHandler([&](const std::string&, std::exception_ptr e) { failure = e; });
    writer->RunAsync(callbacks);
    EXPECT_TRUE(started);
    // No worker is awaited and no frame is run before this check, so the failure can only have
    // been delivered inside RunAsync itself.
    ASSERT_TRUE(failure) << "the handler must hear before RunAsync returns";
    EXPECT_THROW(std::rethrow_exception(failure), vx::OperationCanceledException);

    // Started alone, it does nothing on disk either, and a routine that waits for it goes on.
    auto other = std::make_shared<FileTextWriter>(PathOf("other.cache"), "other");
    other->Start();
    bool waited = false;
    Async::Start([other, &waited](EmptyArgument, std::shared_ptr<Callbacks<EmptyArgument>>) -> StepSequence<EmptyArgument> {
        // The inner lambda is the coroutine and captures nothing. Its parameters are copied into
        // the coroutine frame and last across the suspension, whereas captures would live in a
        // closure that may be gone when the routine resumes.
        return [](std::shared_ptr<FileTextWriter> op, bool* flag) -> StepSequence<EmptyArgument> {
            co_yield op;
            *flag = op->ProcessingException() != nullptr;
        }(other, &waited);
    });
    Engine::ThreadPool::Shared().WaitIdle();
    game->RunFrames(3);
    EXPECT_TRUE(waited);
    EXPECT_FALSE(fs::exists(PathOf("late.cache")));
    EXPECT_FALSE(fs::exists(PathOf("other.cache")));
}

// Calls Start twice and then waits in a routine: the count of 1 shows that the work was queued
// once, and 21 * 2 = 42 that the waiting routine got its result.
TEST_F(FileOperationsTest, StartQueuesTheWorkOnceAndAYieldedOperationCannotRunAgain) {
    CountingOperation::runs = 0;
    auto operation = std::make_shared<CountingOperation>(21);
    operation->Start();
    operation->Start();
    std::optional<int> seen;
    Async::Start([operation, &seen](EmptyArgument, std::shared_ptr<Callbacks<EmptyArgument>>) -> StepSequence<EmptyArgument> {
        return [](std::shared_ptr<CountingOperation> op, std::optional<int>* result) -> StepSequence<EmptyArgument> {
            co_yield op;
            *result = op->Result();
        }(operation, &seen);
    });
    Engine::ThreadPool::Shared().WaitIdle();
    game->RunUntil([&] { return seen.has_value(); }, 10);
    EXPECT_EQ(seen, 42);
    EXPECT_EQ(CountingOperation::runs.load(), 1);
    // Written as try and catch because the message is checked as well as the type; reaching the
    // line after the call means that nothing was thrown.
    try {
        operation->RunAsync(nullptr);
        ADD_FAILURE() << "a second waiting routine was made";
    } catch (const vx::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "This operation is already started");
    }
    EXPECT_THROW(std::make_shared<CountingOperation>(1)->Result(), vx::InvalidOperationException)
        << "no result before the work has run";
}

TEST_F(FileOperationsTest, AnOperationDroppedByItsCallerStillReportsItsResult) {
    // Started outside the frame update, the waiting routine begins a frame later; by then the
    // work may be done and nobody but the routine holds the operation.
    auto callbacks = std::make_shared<Callbacks<std::string>>();
    std::optional<std::string> heard;
    callbacks->AddSuccessWithResultHandler([&](std::string text) { heard = std::move(text); });
    // A weak pointer watches the operation without keeping it alive, so it can tell when the last
    // real owner has let go.
    std::weak_ptr<JsonSerializer> watched;
    {
        // The block ends the caller's ownership of both the match and the serializer right after
        // RunAsync, before any frame has run.
        auto match = std::make_shared<Vexlings::Models::Match>();
        match->SetId(7);
        auto serializer = std::make_shared<JsonSerializer>(match);
        watched = serializer;
        serializer->RunAsync(callbacks);
    }
    Engine::ThreadPool::Shared().WaitIdle();
    ASSERT_TRUE(game->RunUntil([&] { return callbacks->IsEnded(); }, 10));
    ASSERT_TRUE(heard.has_value());
    EXPECT_NE(heard->find("\"Id\":7"), std::string::npos) << *heard;
    // Gives the ended routine a few frames to be dropped along with its hold on the operation.
    game->RunFrames(2);
    EXPECT_TRUE(watched.expired()) << "the operation is released once its routine has ended";
}

TEST_F(FileOperationsTest, JsonRoundTripsThroughTheWorkers) {
    auto match = std::make_shared<Vexlings::Models::Match>();
    match->SetId(12);
    // Two entries, one of them negative, so that the keys, the sign and the number of rules must
    // all survive the trip.
    match->SpecificRuleModifiers = Vexlings::Models::Match::RuleSet{{RuleModifiers::AngerMultiplier, -42}, {RuleModifiers::AllowedFortresses, 3}};

    const auto json = Await(std::make_shared<JsonSerializer>(match));
    ASSERT_TRUE(json.result.has_value()) << json.FailureMessage();
    // The JSON has to be compact: no line breaks or tabs, and no space after a colon.
    EXPECT_EQ(json.result->find_first_of("\n\r\t"), std::string::npos);
    EXPECT_EQ(json.result->find(": "), std::string::npos) << *json.result;

    ASSERT_EQ(Await(std::make_shared<FileTextWriter>(PathOf("match.json"), *json.result)).result, true);
    // Reads the file and parses it in one operation. The type is a shared pointer here, while the
    // deserializer further down yields the match by value.
    const auto fromFile =
        Await(std::make_shared<FileReaderAndDeserializer<std::shared_ptr<Vexlings::Models::Match>>>(PathOf("match.json"), true));
    ASSERT_TRUE(fromFile.result.has_value() && *fromFile.result) << fromFile.FailureMessage();
    EXPECT_EQ((*fromFile.result)->Id(), 12);
    EXPECT_EQ((*fromFile.result)->SpecificRuleModifiers, match->SpecificRuleModifiers);

    const auto fromText = Await(std::make_shared<JsonDeserializer<Vexlings::Models::Match>>(*json.result));
    ASSERT_TRUE(fromText.result.has_value()) << fromText.FailureMessage();
    EXPECT_EQ(fromText.result->SpecificRuleModifiers, match->SpecificRuleModifiers);

    // The text stops where a value should follow, so the parser runs out of input and the failure
    // must arrive through the handler.
    const auto broken = Await(std::make_shared<JsonDeserializer<Vexlings::Models::Match>>("{\"SpecificRuleModifiers\":"));
    EXPECT_THROW(std::rethrow_exception(broken.failure), Vexlings::Models::Extensions::JsonReadException);
    // Only the constructor runs in this expression, so a null match is refused on the caller's
    // thread before any work could be queued.
    EXPECT_THROW(JsonSerializer(std::shared_ptr<Vexlings::Models::Match>()), vx::ArgumentNullException);
}

} // namespace
