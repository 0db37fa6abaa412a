/*
 * play posts the newest wave to next_ and starts the player thread on first use. serve takes each
 * posted wave and plays it without holding mutex_. playnow polls interrupted between writes, so a
 * newer post or the destructor cuts it short. ending_ and next_ are shared under mutex_, and wake_
 * signals each change to them.
 */
#include "services/posix/sound.h"

#include "services/wave.h"

#include <alsa/asoundlib.h>

#include <chrono>
#include <cstdarg>

namespace vantrel {

namespace {

// ALSA reports a missing device on the standard error; the game has nothing to say about it.
void quiet(const char*, int, const char*, int, const char*, ...) {}

} // namespace

AlsaSound::~AlsaSound() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_all();
    if (player_.joinable()) {
        player_.join();
    }
}

void AlsaSound::play(std::string_view, std::span<const unsigned char> wave) {
    {
        const std::lock_guard lock(mutex_);
        // A wave posted before the player took the last one replaces it, so only the newest waits.
        next_ = wave;
        if (!player_.joinable()) {
            player_ = std::thread([this] { serve(); });
        }
    }
    wake_.notify_all();
}

bool AlsaSound::interrupted() {
    const std::lock_guard lock(mutex_);
    return ending_ || next_.has_value();
}

void AlsaSound::serve() {
    snd_lib_error_set_handler(quiet);
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return ending_ || next_; });
        if (ending_) {
            return;
        }
        const std::span<const unsigned char> wave = *next_;
        next_.reset();
        // The lock is released while playing, so play can post and interrupted can look in the
        // meantime.
        lock.unlock();
        playnow(wave);
        lock.lock();
    }
}

void AlsaSound::playnow(std::span<const unsigned char> bytes) {
    const std::optional<Wave> wave = readwave(bytes);
    if (!wave) {
        return;
    }
    // Opened without blocking, so that a device another program holds is a sound not played,
    // never a thread stuck until the program ends.
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
        return;
    }
    // Samples are 16-bit, so a stereo frame is 4 bytes; a stray byte after the last whole frame is
    // not played.
    const int framebytes = 2 * wave->channels;
    // ALSA may resample, and the latency asked for is 50000 µs, that is 50 ms.
    if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED,
                           static_cast<unsigned>(wave->channels), wave->rate, 1, 50000) == 0) {
        const unsigned char* at = wave->samples.data();
        auto left = static_cast<snd_pcm_uframes_t>(wave->samples.size() / framebytes);
        while (left > 0 && !interrupted()) {
            const snd_pcm_sframes_t written = snd_pcm_writei(pcm, at, left);
            // The device buffer is full, so the loop waits up to 20 ms for room, then writes
            // again.
            if (written == -EAGAIN) {
                snd_pcm_wait(pcm, 20);
            } else if (written < 0) {
                if (snd_pcm_recover(pcm, static_cast<int>(written), 1) < 0) {
                    break;
                }
            } else {
                at += written * framebytes;
                left -= static_cast<snd_pcm_uframes_t>(written);
            }
        }
        // What is buffered plays out, unless something newer comes first.
        snd_pcm_sframes_t delay = 0;
        // delay is the number of frames still queued; the loop checks every 10 ms, or at once when
        // a newer sound or the end is signalled.
        while (!interrupted() && snd_pcm_delay(pcm, &delay) == 0 && delay > 0) {
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, std::chrono::milliseconds(10),
                           [this] { return ending_ || next_.has_value(); });
        }
    }
    snd_pcm_close(pcm);
}

} // namespace vantrel
