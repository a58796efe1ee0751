/*
 * Exercises the whole-file writes, reads, folder creation and set-aside moves against a real
 * temporary folder. Failure cases provoke a real system error, such as a refused rename or a
 * capped file size, then check the old contents, the error text and that no extra entry stays
 * beside the target. Two of these run through a table of both writers, so the flushed and
 * unflushed paths meet the same expectations.
 */
#include "engine/io/Files.h"

#include <csignal>       // SIGXFSZ: a write past the size limit must fail, not kill the test
#include <gtest/gtest.h>
#include <set>
#include <string_view>
#include <utility>
#include <sys/resource.h>  // setrlimit
#include <sys/stat.h>      // umask
#include <vector>

#include "tests/support/TempDir.h"

namespace engine {
namespace {

// Counts direct children without descending. Since temp files are created beside their target, a
// count of 1 shows that none was left there.
int EntryCount(const std::filesystem::path& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++count;
    }
    return count;
}

TEST(Files, WriteAtomicCreatesFoldersAndReadAllReturnsTheExactBytes) {
    testsupport::TempDir dir;
    auto target = dir.Path() / "a" / "b" / "file.bin";
    // The explicit length keeps the embedded NUL, where a plain C string would end: 5 bytes up to
    // the newline, 1 NUL, 6 for "binary" and 1 for 0xff make 13.
    const std::string bytes("line\n\0binary\xff", 13);

    ASSERT_TRUE(Files::WriteAtomic(target, bytes));
    EXPECT_EQ(Files::ReadAll(target), bytes);
    ASSERT_TRUE(Files::WriteAtomic(target, "shorter"));
    EXPECT_EQ(Files::ReadAll(target), "shorter");
    EXPECT_EQ(EntryCount(target.parent_path()), 1);
    EXPECT_EQ(Files::ReadAll(dir.Path() / "missing"), std::nullopt);
    // A folder exists but is no regular file, so ReadAll refuses it before opening a stream.
    EXPECT_EQ(Files::ReadAll(dir.Path()), std::nullopt);
}

using Writer = bool (*)(const std::filesystem::path&, std::string_view, std::string*);

// The unflushed write behaves as the flushed one, but for the wait for the disk.
const std::pair<const char*, Writer> kWriters[] = {
    {"WriteAtomic", &Files::WriteAtomic},
    {"WriteAtomicUnflushed", &Files::WriteAtomicUnflushed},
};

TEST(Files, AnUnflushedWriteReplacesTheFileWholeAndCreatesFolders) {
    testsupport::TempDir dir;
    auto target = dir.Path() / "a" / "file.bin.last";
    const std::string bytes("image\0\xff", 7);
    ASSERT_TRUE(Files::WriteAtomicUnflushed(target, bytes));
    EXPECT_EQ(Files::ReadAll(target), bytes);
    ASSERT_TRUE(Files::WriteAtomicUnflushed(target, "shorter"));
    EXPECT_EQ(Files::ReadAll(target), "shorter");
    EXPECT_EQ(EntryCount(target.parent_path()), 1);
}

TEST(Files, FailedRenameLeavesTheTargetAndNoTempFile) {
    for (const auto& [name, write] : kWriters) {
        testsupport::TempDir dir;
        // A non-empty folder cannot be replaced by a file, so the rename is refused.
        auto target = dir.Path() / "target";
        // Creating "inside" turns the target itself into a folder with something in it.
        ASSERT_TRUE(Files::WriteAtomic(target / "inside", "old"));

        std::string error;
        // The two writers fail at different steps: the flushed one at the rename, the unflushed
        // one already at the unlink of the old target. Both report "cannot replace" with the
        // target's path and remove their temp.
        EXPECT_FALSE(write(target, "new", &error)) << name;
        EXPECT_NE(error.find(target.string()), std::string::npos) << name << ": " << error;
        EXPECT_EQ(Files::ReadAll(target / "inside"), "old") << name;
        EXPECT_EQ(EntryCount(dir.Path()), 1) << name;
    }
}

// Caps the size of files this process may write, as a full disk would.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored first, because its default action would end the process instead of
    // letting write fail with an error. Lowering just the soft limit leaves the hard one alone, so
    // the destructor may raise it again without privileges.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &_saved);
        _previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = _saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // The limit goes back before the signal handler, so no moment exists with the cap active and
    // the signal deadly.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &_saved);
        std::signal(SIGXFSZ, _previousHandler);
    }
    // A copy would restore the process-wide limit and handler a second time.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit _saved{};
    void (*_previousHandler)(int) = nullptr;
};

TEST(Files, FailedWriteLeavesTheOldContentsAndNoTempFile) {
    for (const auto& [name, write] : kWriters) {
        testsupport::TempDir dir;
        auto target = dir.Path() / "save.dat";
        ASSERT_TRUE(Files::WriteAtomic(target, "old contents"));

        std::string error;
        {
            // With 4096 bytes to write, the first write can store 64, and the next one in
            // WriteFully's loop fails. The inner block lifts the cap before the results are
            // checked.
            FileSizeLimit limit(64);
            EXPECT_FALSE(write(target, std::string(4096, 'x'), &error)) << name;
        }
        EXPECT_FALSE(error.empty()) << name;
        EXPECT_EQ(Files::ReadAll(target), "old contents") << name;
        EXPECT_EQ(EntryCount(dir.Path()), 1) << name;
    }
}

TEST(Files, FileInPlaceOfTheParentFolderIsAnError) {
    testsupport::TempDir dir;
    ASSERT_TRUE(Files::WriteAtomic(dir.Path() / "blocker", "x"));

    std::string error;
    // The parent path exists, so CreateDirectories has nothing to make, and its final is_directory
    // check reports the file in the way.
    EXPECT_FALSE(Files::WriteAtomic(dir.Path() / "blocker" / "file", "y", &error));
    EXPECT_NE(error.find("blocker"), std::string::npos) << error;
    EXPECT_EQ(Files::ReadAll(dir.Path() / "blocker"), "x");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(Files, CreatedFoldersAreOwnerOnlyWhateverTheUmask) {
    testsupport::TempDir dir;
    for (mode_t mask : {mode_t{0}, mode_t{022}, mode_t{077}}) {
        // The umask belongs to the whole process, so it is put back before the assertion, which
        // would leave the test early on failure.
        const mode_t previous = ::umask(mask);
        // The mask is printed in decimal, giving "umask0", "umask18" and "umask63", so every round
        // creates two new folder levels.
        const auto folder = dir.Path() / ("umask" + std::to_string(mask)) / "data";
        const bool created = Files::CreateDirectories(folder);
        ::umask(previous);
        ASSERT_TRUE(created);
        for (const auto& level : {folder, folder.parent_path()}) {
            EXPECT_EQ(std::filesystem::status(level).permissions(), std::filesystem::perms::owner_all)
                << level << " under umask " << mask;
        }
    }
    EXPECT_TRUE(Files::CreateDirectories(dir.Path())) << "an existing folder is fine";
}

TEST(Files, KeepAsideNeverReplacesAnEarlierKeptFile) {
    testsupport::TempDir dir;
    const auto file = dir.Path() / "save.bin";
    std::vector<std::filesystem::path> kept;
    // Rounds within the same second get the same time stamp, which forces the "-2" and "-3"
    // suffixes; across a second boundary the stamps differ instead.
    for (const char* bytes : {"first", "second", "third"}) {
        ASSERT_TRUE(Files::WriteAtomic(file, bytes));
        std::optional<std::filesystem::path> path = Files::KeepAside(file, "unreadable");
        ASSERT_TRUE(path.has_value());
        EXPECT_FALSE(Files::Exists(file));
        EXPECT_TRUE(path->filename().string().starts_with("save.bin.unreadable-")) << *path;
        EXPECT_EQ(Files::ReadAll(*path), bytes);
        kept.push_back(*path);
    }
    EXPECT_EQ(std::set<std::filesystem::path>(kept.begin(), kept.end()).size(), 3u);
    std::string error;
    // The last round moved the file away, so there is nothing left to rename.
    EXPECT_FALSE(Files::KeepAside(file, "unreadable", &error).has_value());
    EXPECT_NE(error.find("save.bin"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
