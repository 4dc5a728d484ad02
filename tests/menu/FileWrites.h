#pragma once

#include <juce_core/juce_core.h>

#include <sys/inotify.h>
#include <unistd.h>

namespace MenuTesting
{

// Counts the times a file in a folder was written: closed after writing, or moved into place.
// Uses the kernel's file notifications, so it sees every write, however the writer does it.
class FileWrites
{
public:
    explicit FileWrites(const juce::File& fileToWatch) : name(fileToWatch.getFileName())
    {
        fileToWatch.getParentDirectory().createDirectory();
        fd = inotify_init1(IN_NONBLOCK);
        watch = inotify_add_watch(fd, fileToWatch.getParentDirectory().getFullPathName().toRawUTF8(),
                                  IN_CLOSE_WRITE | IN_MOVED_TO);
    }

    ~FileWrites()
    {
        if (fd >= 0)
            close(fd);
    }

    FileWrites(const FileWrites&) = delete;
    FileWrites& operator=(const FileWrites&) = delete;

    bool isWatching() const { return fd >= 0 && watch >= 0; }

    int count()
    {
        alignas(inotify_event) char buffer[4096];
        for (;;)
        {
            const auto length = read(fd, buffer, sizeof(buffer));
            if (length <= 0)
                break;
            for (ssize_t offset = 0; offset < length;)
            {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
                if (event->len > 0 && name == event->name)
                    ++writes;
                offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return writes;
    }

private:
    juce::String name;
    int fd = -1;
    int watch = -1;
    int writes = 0;
};

} // namespace MenuTesting
