/*
 * Turns RGBA pictures and interleaved floats into an MP4 file through FFmpeg. AddFrame and
 * AddSamples copy their input and post a job; Run takes the jobs in order and calls EncodeVideo or
 * EncodeAudio, whose packets reach the muxer through WritePackets. Once the worker runs, only its
 * jobs touch the codec contexts, frames, packet and pending sound, so these need no lock; the
 * mutex guards the queue, its flags and the failure text. Finish posts the final flush, waits
 * until the queue is drained, stops the worker and throws if a job failed.
 */
#include "engine/video/Mp4Encoder.h"

#include "base/errors/Exception.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

namespace {

// Video stamps are counted in tenths of a millisecond: fine enough for any frame spacing, and within
// the MPEG-4 Part 2 limit on the time base's denominator.
constexpr AVRational kVideoTimeBase{1, 10000};

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// FFmpeg reports errors as negative codes. Thrown in the constructor, the exception reaches the
// caller; thrown in a job, Run catches it and keeps its text for Finish.
void Check(int code, const char* what) {
    if (code < 0) throw vx::InvalidOperationException(std::string(what) + ": " + AvError(code));
}

} // namespace

// Owns the FFmpeg objects and the worker. Jobs hold a raw pointer to it, so the worker must be
// joined before it is destroyed.
struct Mp4Encoder::State {
    std::filesystem::path path;
    std::string videoCodecName;
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* videoFrame = nullptr;
    AVFrame* audioFrame = nullptr;
    AVPacket* packet = nullptr;
    // Starts at -1 so that a first frame stamped 0 keeps its stamp.
    std::int64_t lastVideoPts = -1;
    // Planar sound waiting to fill a whole encoder frame, and the samples written so far.
    std::vector<std::vector<float>> pending;
    // Samples per channel ever put into pending, silence included; audioPts counts those already
    // sent to the encoder.
    std::int64_t audioSamplesQueued = 0;
    std::int64_t audioPts = 0;
    bool headerWritten = false;
    // Read and written without the lock, so one encoder's calls must come from one thread.
    bool finished = false;

    // The worker and its queue; the first failure is kept and later work is dropped.
    std::thread worker;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::function<void()>> jobs;
    // True while a job runs outside the lock; an empty queue alone does not mean the work is done.
    bool busy = false;
    bool stopping = false;
    std::string failure;

    // Also cleans up after a constructor that threw halfway, so any pointer may still be null. The
    // output must be closed before the format context that holds it is freed.
    ~State() {
        if (scaler) sws_freeContext(scaler);
        av_frame_free(&videoFrame);
        av_frame_free(&audioFrame);
        av_packet_free(&packet);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        if (format) {
            if (format->pb) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }

    // The worker and WaitIdle wait on the same condition variable, hence notify_all: a single wake
    // could go to the wrong waiter.
    void Post(std::function<void()> job) {
        {
            std::lock_guard guard(lock);
            jobs.push_back(std::move(job));
        }
        changed.notify_all();
    }

    void Run() {
        std::unique_lock guard(lock);
        for (;;) {
            changed.wait(guard, [&] { return stopping || !jobs.empty(); });
            // Reached with an empty queue only when stopping, so jobs posted before the stop are
            // still taken first.
            if (jobs.empty()) return;
            auto job = std::move(jobs.front());
            jobs.pop_front();
            busy = true;
            const bool failed = !failure.empty();
            // Jobs run without the lock, so callers can keep posting during a slow encode.
            guard.unlock();
            std::string error;
            // After a failure, jobs are still popped but not run; the queue empties and WaitIdle
            // can return.
            if (!failed) {
                try {
                    job();
                } catch (const std::exception& e) {
                    error = e.what();
                }
            }
            guard.lock();
            if (!error.empty() && failure.empty()) failure = error;
            busy = false;
            changed.notify_all();
        }
    }

    void WaitIdle() {
        std::unique_lock guard(lock);
        changed.wait(guard, [&] { return jobs.empty() && !busy; });
    }

    // Can be called again: after Finish has joined the worker, the destructor's call finds nothing
    // to join.
    void StopWorker() {
        {
            std::lock_guard guard(lock);
            stopping = true;
        }
        changed.notify_all();
        if (worker.joinable()) worker.join();
    }

    // One frame sent may yield no packet or several, so this drains the encoder until it wants
    // more input (EAGAIN) or has been flushed to its end (EOF).
    void WritePackets(AVCodecContext* codec, AVStream* stream) {
        for (;;) {
            const int received = avcodec_receive_packet(codec, packet);
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return;
            Check(received, "Encoding failed");
            // The muxer may choose another time base for the stream when the header is written, so
            // stamps are converted from the codec's.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // Takes over the packet's data and leaves the packet blank, so the same one serves the
            // next round.
            Check(av_interleaved_write_frame(format, packet), "Writing the video file failed");
        }
    }

    void EncodeVideo(std::vector<std::uint8_t> rgba, std::int64_t timestampNs, bool bottomRowFirst) {
        // Nanoseconds become ticks of 0.1 ms: 33,333,333 ns gives 333.
        std::int64_t pts = av_rescale_q(timestampNs, AVRational{1, 1000000000}, kVideoTimeBase);
        // Stamps must rise strictly. A second frame that also lands on 333 gets 334, and an
        // earlier one is moved up the same way.
        if (pts <= lastVideoPts) pts = lastVideoPts + 1;
        lastVideoPts = pts;
        // The encoder may still hold a reference to the last picture's buffer; this gives the
        // frame a buffer of its own before it is overwritten.
        Check(av_frame_make_writable(videoFrame), "Video frame not writable");
        const int stride = video->width * 4;
        const std::uint8_t* source = rgba.data();
        int sourceStride = stride;
        // Flips without a copy: start at the last row and step backwards. At 1920 × 1080 the
        // stride is 7680, so reading starts at byte 8,286,720 with a stride of -7680.
        if (bottomRowFirst) {
            source = rgba.data() + static_cast<std::size_t>(video->height - 1) * stride;
            sourceStride = -stride;
        }
        const std::uint8_t* planes[1] = {source};
        const int strides[1] = {sourceStride};
        sws_scale(scaler, planes, strides, 0, video->height, videoFrame->data, videoFrame->linesize);
        videoFrame->pts = pts;
        Check(avcodec_send_frame(video, videoFrame), "Video encoder refused a frame");
        WritePackets(video, videoStream);
    }

    // Cuts pending sound into frames of the encoder's size. With 2500 samples waiting and a size
    // of 1024, two frames go out and 452 samples stay; with `partial` these go too, followed by
    // 572 zeros. All channels hold equally many samples, so channel 0 speaks for the rest.
    void FlushAudioFrames(bool partial) {
        const int frameSize = audio->frame_size > 0 ? audio->frame_size : 1024;
        while (!pending[0].empty() && (pending[0].size() >= static_cast<std::size_t>(frameSize) || partial)) {
            const int count = std::min<int>(frameSize, static_cast<int>(pending[0].size()));
            Check(av_frame_make_writable(audioFrame), "Sound frame not writable");
            audioFrame->nb_samples = frameSize;
            for (int channel = 0; channel < audio->ch_layout.nb_channels; ++channel) {
                auto* out = reinterpret_cast<float*>(audioFrame->data[channel]);
                std::copy_n(pending[channel].begin(), count, out);
                std::fill(out + count, out + frameSize, 0.0f);
                pending[channel].erase(pending[channel].begin(), pending[channel].begin() + count);
            }
            audioFrame->pts = audioPts;
            // The audio time base is one sample, so the stamp advances by the frame size, padding
            // included.
            audioPts += frameSize;
            Check(avcodec_send_frame(audio, audioFrame), "Sound encoder refused a frame");
            WritePackets(audio, audioStream);
        }
    }

    // Places sound by its stamp. At 48 kHz a stamp of 500,000,000 ns is sample 24,000; with
    // nothing queued, 24,000 zeros go in first. Sound stamped at or before the queued end is
    // simply appended, neither trimmed nor mixed.
    void EncodeAudio(std::vector<float> interleaved, int frames, std::int64_t timestampNs) {
        const int channels = audio->ch_layout.nb_channels;
        const std::int64_t at = av_rescale(timestampNs, audio->sample_rate, 1000000000);
        // Sound stamped past what is written waits behind silence, so pictures and sound stay together.
        if (at > audioSamplesQueued) {
            // One call adds at most 60 seconds of silence, 2,880,000 samples per channel at 48
            // kHz, which bounds the memory a far-off stamp can take.
            const std::int64_t gap = std::min<std::int64_t>(at - audioSamplesQueued, static_cast<std::int64_t>(audio->sample_rate) * 60);
            for (int channel = 0; channel < channels; ++channel) pending[channel].insert(pending[channel].end(), gap, 0.0f);
            audioSamplesQueued += gap;
        }
        for (int channel = 0; channel < channels; ++channel) {
            auto& plane = pending[channel];
            plane.reserve(plane.size() + frames);
            for (int i = 0; i < frames; ++i) plane.push_back(interleaved[static_cast<std::size_t>(i) * channels + channel]);
        }
        audioSamplesQueued += frames;
        FlushAudioFrames(false);
    }

    // The order matters: the leftover sound must go in before the null frame that ends its
    // encoder, and both encoders must be drained before the trailer. Closing here, not in ~State,
    // lets a failed close be reported; it also nulls pb, so ~State does not close it again.
    void FinishFile() {
        FlushAudioFrames(true);
        Check(avcodec_send_frame(video, nullptr), "Video encoder refused to flush");
        WritePackets(video, videoStream);
        Check(avcodec_send_frame(audio, nullptr), "Sound encoder refused to flush");
        WritePackets(audio, audioStream);
        Check(av_write_trailer(format), "Writing the video file's index failed");
        Check(avio_closep(&format->pb), "Closing the video file failed");
    }
};

Mp4Encoder::Mp4Encoder(std::filesystem::path path, const Settings& settings) : _settings(settings), _state(std::make_unique<State>()) {
    // The 4:2:0 pixel format stores colour at half the width and height, hence the even sides.
    if (settings.Width <= 0 || settings.Height <= 0 || settings.Width % 2 != 0 || settings.Height % 2 != 0)
        throw vx::ArgumentException("A video's sides must be even and positive.", "settings");
    if (settings.Channels <= 0 || settings.SampleRate <= 0 || settings.FrameRate <= 0)
        throw vx::ArgumentException("A video needs a frame rate, a sample rate and channels.", "settings");
    State& s = *_state;
    s.path = std::move(path);
    const std::string file = s.path.string();
    Check(avformat_alloc_output_context2(&s.format, nullptr, "mp4", file.c_str()), "No MP4 muxer");

    const AVCodec* videoCodec = avcodec_find_encoder_by_name("libx264");
    if (!videoCodec) videoCodec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!videoCodec) throw vx::InvalidOperationException("No video encoder is available");
    s.videoCodecName = videoCodec->name;
    s.video = avcodec_alloc_context3(videoCodec);
    s.video->width = settings.Width;
    s.video->height = settings.Height;
    s.video->pix_fmt = AV_PIX_FMT_YUV420P;
    s.video->time_base = kVideoTimeBase;
    s.video->framerate = AVRational{settings.FrameRate, 1};
    s.video->bit_rate = settings.VideoBitRate;
    // Counted in frames: the defaults, 30 per second and 3 seconds, give a key frame at least
    // every 90.
    s.video->gop_size = settings.FrameRate * settings.KeyFrameIntervalSeconds;
    // Without B-frames, packets leave the encoder in display order.
    s.video->max_b_frames = 0;
    // A few threads: the game and the other work of the machine keep theirs.
    s.video->thread_count = 4;
    // MP4 keeps the codec headers once in the file, not in the stream. The flag must be set before
    // the encoder is opened.
    if (s.format->oformat->flags & AVFMT_GLOBALHEADER) s.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (s.videoCodecName == "libx264") {
        // Export speed matters more than the last bit of quality at this bit rate.
        av_opt_set(s.video->priv_data, "preset", "veryfast", 0);
    }
    Check(avcodec_open2(s.video, videoCodec, nullptr), "Cannot open the video encoder");
    s.videoStream = avformat_new_stream(s.format, nullptr);
    s.videoStream->time_base = s.video->time_base;
    // Copied after opening, because the codec headers the muxer needs exist only then.
    Check(avcodec_parameters_from_context(s.videoStream->codecpar, s.video), "Video stream parameters");

    const AVCodec* audioCodec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!audioCodec) throw vx::InvalidOperationException("No AAC encoder is available");
    s.audio = avcodec_alloc_context3(audioCodec);
    // Planar floats, one plane per channel, which is why EncodeAudio splits the interleaved input.
    s.audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
    s.audio->sample_rate = settings.SampleRate;
    av_channel_layout_default(&s.audio->ch_layout, settings.Channels);
    s.audio->bit_rate = 128000;
    s.audio->time_base = AVRational{1, settings.SampleRate};
    if (s.format->oformat->flags & AVFMT_GLOBALHEADER) s.audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Check(avcodec_open2(s.audio, audioCodec, nullptr), "Cannot open the AAC encoder");
    s.audioStream = avformat_new_stream(s.format, nullptr);
    s.audioStream->time_base = s.audio->time_base;
    Check(avcodec_parameters_from_context(s.audioStream->codecpar, s.audio), "Sound stream parameters");

    s.videoFrame = av_frame_alloc();
    s.videoFrame->format = s.video->pix_fmt;
    s.videoFrame->width = settings.Width;
    s.videoFrame->height = settings.Height;
    Check(av_frame_get_buffer(s.videoFrame, 0), "Video frame buffer");
    s.audioFrame = av_frame_alloc();
    s.audioFrame->format = s.audio->sample_fmt;
    s.audioFrame->sample_rate = s.audio->sample_rate;
    Check(av_channel_layout_copy(&s.audioFrame->ch_layout, &s.audio->ch_layout), "Sound layout");
    // A frame size of 0 means the encoder sets none; FlushAudioFrames falls back to the same 1024,
    // so its frames fit this buffer.
    s.audioFrame->nb_samples = s.audio->frame_size > 0 ? s.audio->frame_size : 1024;
    Check(av_frame_get_buffer(s.audioFrame, 0), "Sound frame buffer");
    s.packet = av_packet_alloc();
    s.pending.resize(static_cast<std::size_t>(settings.Channels));
    // Source and target sizes are equal, so only the pixel format changes.
    s.scaler = sws_getContext(settings.Width, settings.Height, AV_PIX_FMT_RGBA, settings.Width, settings.Height,
                              AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!s.scaler) throw vx::InvalidOperationException("Cannot convert pictures for the video encoder");

    Check(avio_open(&s.format->pb, file.c_str(), AVIO_FLAG_WRITE), ("Cannot create " + file).c_str());
    Check(avformat_write_header(s.format, nullptr), "Writing the video file's header failed");
    s.headerWritten = true;
    // Started last, when everything the jobs use is ready. A throw further up therefore leaves no
    // running thread behind for ~State.
    s.worker = std::thread([state = _state.get()] { state->Run(); });
}

// An exception must not leave a destructor, so a failure met here is lost; call Finish to learn of
// it. The worker is joined before _state goes.
Mp4Encoder::~Mp4Encoder() {
    if (!_state) return;
    if (!_state->finished) {
        try {
            Finish();
        } catch (...) {
        }
    }
    _state->StopWorker();
}

void Mp4Encoder::AddFrame(const std::uint8_t* rgba, std::int64_t timestampNs, bool bottomRowFirst) {
    if (_state->finished) throw vx::InvalidOperationException("The video file is already finished");
    // The caller may reuse its buffer as soon as this returns. Exactly Width × Height × 4 bytes
    // are read, with no padding between rows.
    std::vector<std::uint8_t> copy(rgba, rgba + static_cast<std::size_t>(_settings.Width) * _settings.Height * 4);
    _state->Post([state = _state.get(), copy = std::move(copy), timestampNs, bottomRowFirst]() mutable {
        state->EncodeVideo(std::move(copy), timestampNs, bottomRowFirst);
    });
}

// `frames` counts samples per channel: 480 frames of stereo read 960 floats. Zero or fewer adds
// nothing.
void Mp4Encoder::AddSamples(const float* interleaved, int frames, std::int64_t timestampNs) {
    if (_state->finished) throw vx::InvalidOperationException("The video file is already finished");
    if (frames <= 0) return;
    std::vector<float> copy(interleaved, interleaved + static_cast<std::size_t>(frames) * _settings.Channels);
    _state->Post([state = _state.get(), copy = std::move(copy), frames, timestampNs]() mutable {
        state->EncodeAudio(std::move(copy), frames, timestampNs);
    });
}

std::filesystem::path Mp4Encoder::Finish() {
    State& s = *_state;
    if (s.finished) return s.path;
    // Set before the flush is posted, so later AddFrame and AddSamples calls throw and a failed
    // finish is not tried again by the destructor.
    s.finished = true;
    s.Post([state = &s] { state->FinishFile(); });
    s.WaitIdle();
    s.StopWorker();
    std::string failure;
    {
        std::lock_guard guard(s.lock);
        failure = s.failure;
    }
    // Holds the text of the first job that failed, which may be a frame handed over long before.
    if (!failure.empty()) throw vx::InvalidOperationException("Cannot finish " + s.path.string() + ": " + failure);
    return s.path;
}

const std::string& Mp4Encoder::VideoCodecName() const { return _state->videoCodecName; }

} // namespace Engine
