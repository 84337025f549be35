#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace crayvelle {

// A picture's replay being made into a video, a small step at a time, so the screen that asked
// for it goes on drawing between the steps. Used in this order:
//
//   std::unique_ptr<ReplayVideo> video = replayVideos.Start(key);
//   while (!video->Done()) video->Step();   // a few steps a frame
//   std::vector<std::uint8_t> file = video->Finish();
//
// Dropped before its end, it stops and leaves nothing behind. Step and Finish throw
// std::runtime_error (AnimationError among them) whose message says why it cannot go on.
class ReplayVideo {
public:
    virtual ~ReplayVideo() = default;
    // One replay frame played, or one frame of the video encoded.
    virtual void Step() = 0;
    virtual bool Done() const = 0;
    // How far it has come, from 0 to 1.
    virtual float Progress() const = 0;
    // The whole file, once done.
    virtual std::vector<std::uint8_t> Finish() = 0;
    // What the file's name ends in, without the dot: "webp".
    virtual std::string FileExtension() const = 0;
};

// Makes the videos of the pictures' replays.
class ReplayVideos {
public:
    virtual ~ReplayVideos() = default;
    // The video of the replay of the picture under key; none when the picture has no paint log
    // that replays to it (the log says why).
    virtual std::unique_ptr<ReplayVideo> Start(const std::string& key) = 0;
};

}  // namespace crayvelle
