#include "base/io/FileDescriptor.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

namespace {

bool IsOpenDescriptor(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

// One owner at a time: a move hands the file over, and the last owner closes it when it goes.
TEST(FileDescriptorTest, TheLastOwnerWritesAndClosesTheFile) {
    const auto path = std::filesystem::temp_directory_path() / ("vx-fd-" + std::to_string(::getpid()));
    int fd = -1;
    {
        vx::FileDescriptor first(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        ASSERT_TRUE(first.IsOpen());
        fd = first.Get();
        vx::FileDescriptor second(std::move(first));
        EXPECT_FALSE(first.IsOpen());
        EXPECT_EQ(second.Get(), fd);
        EXPECT_EQ(second.WriteAll("one line\n"), 9u);
        vx::FileDescriptor third;
        third = std::move(second);
        EXPECT_TRUE(IsOpenDescriptor(fd));
    }
    EXPECT_FALSE(IsOpenDescriptor(fd));
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    EXPECT_EQ(text.str(), "one line\n");
    std::filesystem::remove(path);

    // Nothing open: nothing is written, and nothing is closed.
    EXPECT_EQ(vx::FileDescriptor().WriteAll("lost"), 0u);
}

} // namespace
