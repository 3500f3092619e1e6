// A named pipe with a writer waiting on its other end, so that one reader
// that opens it the blocking way gets an empty stream instead of waiting for
// ever: a test of a reader that must refuse the pipe then fails instead of
// hanging. Each blocking open needs a pipe of its own.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>

class TFifoWithWriter {
public:
    explicit TFifoWithWriter(std::string path) : path_(std::move(path))
    {
        made_ = ::mkfifo(path_.c_str(), 0600) == 0;
        EXPECT_TRUE(made_) << path_;
        if (!made_) return;
        // Opening for writing waits until some reader opens the pipe.
        writer_ = std::thread([this] {
            const int fd = ::open(path_.c_str(), O_WRONLY);
            if (fd >= 0) ::close(fd);
        });
    }
    TFifoWithWriter(const TFifoWithWriter&) = delete;
    TFifoWithWriter& operator=(const TFifoWithWriter&) = delete;
    ~TFifoWithWriter()
    {
        if (!made_) return;
        // A reader of our own lets the writer go, whatever the code under test did.
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        writer_.join();
        if (fd >= 0) ::close(fd);
        ::unlink(path_.c_str());
    }

private:
    std::string path_;
    bool made_ = false;
    std::thread writer_;
};
